// Sanitizer builds of showtool: the leaks of the font and OpenGL libraries
// are theirs, so the showtool these tests run reports only ours.
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class LibraryLeaks : public testing::Environment {
public:
    void SetUp() override { setenv("LSAN_OPTIONS", "suppressions=" LIBRARY_LEAKS ":print_suppressions=0", 1); }
};

const testing::Environment* const kLibraryLeaks = testing::AddGlobalTestEnvironment(new LibraryLeaks);

}  // namespace
