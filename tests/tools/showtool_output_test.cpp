// The files showtool writes: never over the command's own inputs, and whole
// or not at all, so that a full disk, runs writing the same file at once and
// symbolic links leave no torn file, no temporary and no changed permissions.
#include "show/payload_writer.h"
#include "show/raster.h"
#include "tests/support/run_showtool.h"
#include "tests/support/sample_show.h"
#include "tools/photos/photo_io.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <future>
#include <map>
#include <random>

namespace {

namespace fs = std::filesystem;

// What a folder holds: every file with its bytes, every symbolic link with
// where it leads, every folder with nothing.
using FolderContents = std::map<std::string, std::vector<uint8_t>>;

// The iterator's default is to list a link to a folder without entering it, so nothing outside the
// folder is read through a link. Keys are full paths, so comparing two results with == shows a
// file added, removed or changed, a leftover temporary included. Permissions are not recorded;
// Permissions() reads those.
FolderContents ContentsOf(const std::string& folder)
{
    FolderContents contents;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const std::string path = entry.path().string();
        // This has to be asked first because is_regular_file() follows links: a link to a photo
        // would otherwise be stored as the photo's bytes, and a link replaced by a copy of its
        // target would look unchanged.
        if (entry.is_symlink()) {
            const std::string target = "-> " + fs::read_symlink(entry.path()).string();
            contents[path].assign(target.begin(), target.end());
        } else if (entry.is_regular_file()) {
            contents[path] = ReadBytes(path);
        } else {
            // A folder gets a key of its own, so even an empty folder that a command leaves behind
            // makes two snapshots differ.
            contents[path] = {};
        }
    }
    return contents;
}

// stat() follows links, so for a link this gives the permissions of the file it leads to. The mask
// drops the file type and keeps the nine permission bits: 0100640 becomes 0640.
mode_t Permissions(const std::string& path)
{
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

// umask() can only be read by setting it, so the second call puts the old value back. Between the
// two calls the whole process has mask 0, so call this while no other thread creates files.
mode_t CurrentUmask()
{
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// A photo of random pixels, which no PNG compresses.
void WriteNoisePhoto(const std::string& path, unsigned seed)
{
    // The size equals the canvas in the fixture's description.
    Raster photo(64, 48);
    // The standard fixes the output of mt19937 for a given seed, so each seed gives the same photo
    // on every run, and different seeds give photos that differ.
    std::mt19937 random(seed);
    for (int32_t i = 0; i < photo.stride * photo.height; ++i) {
        photo.pixels[i] = static_cast<uint8_t>(random());
    }
    WritePng(photo, path);
}

// The first vector is taken by value, so the caller's own stays as it is. The tests use this to
// state what a bundle must be: the program's bytes followed at once by the payload's.
std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// While it lives, the programs it starts cannot write a file beyond `bytes`,
// as on a full disk: the write fails (EFBIG) instead of ending them.
class FileSizeLimit {
public:
    // Limits and ignored signals are inherited by programs started afterwards, which is how this
    // reaches showtool. They also hold for the test process itself, so keep the object's scope
    // down to the one run.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limited = m_saved;
        // Only the soft limit is lowered. The hard limit stays as it was, so the destructor may
        // raise the soft one again without privileges.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
        // The default action of SIGXFSZ ends the process. An ignored signal stays ignored across
        // exec, whereas a handler function would be reset to the default in the started program.
        m_savedSignal = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit()
    {
        // The limit goes back before the signal, so there is no moment when the low limit is in
        // force and exceeding it would end the process.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedSignal);
    }
    // A copy would put the old limit back at the end of its own life, while the original still has
    // to hold it.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    void (*m_savedSignal)(int) = SIG_DFL;
};

// A description of two photos with a panel image, the show built from it and
// a program of ours to bundle it with.
class ShowtoolOutput : public testing::Test {
protected:
    // A fatal failure in here makes GoogleTest skip the test body, so the tests may rely on the
    // show existing. Each test has its own fixture object and thus its own folder.
    void SetUp() override
    {
        fs::create_directories(folder / "photos");
        WriteNoisePhoto(folder / "photos/a.png", 1);
        WriteNoisePhoto(folder / "photos/b.png", 2);
        WriteNoisePhoto(folder / "photos/panel.png", 3);
        // Steps number the images from 1: imageA 1 is photos/a.png and imageB 2 is photos/b.png.
        // That is also why extract is expected to write an image-1.png.
        WriteText(description,
                  R"({"canvasWidth": 64, "canvasHeight": 48,
                      "images": [{"file": "photos/a.png"}, {"file": "photos/b.png"}],
                      "steps": [{"imageA": 1, "imageB": 2}],
                      "panel": {"panelImage": {"file": "photos/panel.png"}}})");
        const RunResult build = RunShowtool({"build", description, "-o", show});
        ASSERT_EQ(build.status, 0) << build.err;
        // Tests name this program as an output, so they work on a copy and leave the built one
        // alone.
        fs::copy_file(PAYLOAD_PROBE, program);
    }

    // Members are initialised in the order they are declared, and the three paths below are made
    // from this one, so it has to stay first.
    TempFolder folder;
    const std::string description = folder / "show.json";
    const std::string show = folder / "show.bin";
    const std::string program = folder / "program";
};

TEST_F(ShowtoolOutput, RefusesToWriteOverItsOwnInputsUnderAnyName)
{
    // Both kinds of link matter here. A symbolic link can be resolved to the input's path, but a
    // hard link is a second name of equal standing, so only comparing the identity of the files,
    // not their paths, reveals it. Symbolic targets are relative to the link's own folder.
    fs::create_symlink("photos/a.png", folder / "photo-link.png");
    fs::create_hard_link(description, folder / "description-link.json");
    fs::create_symlink("program", folder / "program-link");
    fs::create_hard_link(show, folder / "show-link.png");
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {"build onto its description", {"build", description, "-o", description}, "is the description being built"},
        {"build onto a hard link to its description",
         {"build", description, "-o", folder / "description-link.json"},
         "is the description being built"},
        {"build onto a photo", {"build", description, "-o", folder / "photos/b.png"}, "is the photo "},
        {"build onto the panel image", {"build", description, "-o", folder / "photos/panel.png"}, "is the photo "},
        {"build onto a link to a photo", {"build", description, "-o", folder / "photo-link.png"}, "is the photo "},
        {"bundle onto its program",
         {"bundle", show, "--program", program, "-o", program},
         "is the program being copied"},
        {"bundle onto a link to its program",
         {"bundle", show, "--program", program, "-o", folder / "program-link"},
         "is the program being copied"},
        {"bundle onto its payload", {"bundle", show, "--program", program, "-o", show}, "is the payload being bundled"},
        {"render onto a hard link to its show",
         {"render", show, "-o", folder / "show-link.png", "--entry", "0"},
         "is the show being rendered"},
        {"prepare into a folder holding its show by another name",
         {"prepare", show, "--step", "0", "-o", folder / "out"},
         "out/frame-a.png: is the show being prepared"},
        {"mesh into a folder holding its show by another name",
         {"mesh", show, "--step", "0", "--png", folder / "out"},
         "out/mesh-a.png: is the show whose mesh is drawn"},
        {"render into a folder holding its show by another name",
         {"render", show, "-o", folder / "out", "--to", "0"},
         "out/entry-000000.png: is the show being rendered"},
        {"extract into a folder holding its show by another name",
         {"extract", show, "-o", folder / "out"},
         "out/image-1.png: is the show being extracted"},
    };
    // These commands get a folder, not a file, so the clash lies in a name they choose themselves.
    // Each name here is a hard link to the show, so writing into it in place would destroy the
    // input.
    fs::create_directories(folder / "out");
    for (const char* name : {"frame-a.png", "mesh-a.png", "entry-000000.png", "image-1.png"}) {
        fs::create_hard_link(show, fs::path(folder / "out") / name);
    }
    // One snapshot serves all cases, because a refused command must change nothing. Everything the
    // cases need, the out folder included, therefore has to exist before this line.
    const FolderContents before = ContentsOf(folder.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult run = RunShowtool(c.args);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("give another -o"), std::string::npos) << run.err;
        EXPECT_EQ(ContentsOf(folder.path()), before);
    }
}

// A link planted in an output folder under a name a command writes there is
// replaced by the file; what it led to, the command's show or any other
// file, stays as it was.
TEST_F(ShowtoolOutput, FilesWrittenIntoAFolderReplaceLinksThereAndNeverFollowThem)
{
    // A file the commands are never told about: if one wrote through a link, the damage would show
    // here.
    const std::string other = folder / "other.txt";
    const std::string otherText = "someone's file";
    WriteText(other, otherText);
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> written;  // links to the show and to the other file, by turns
    } cases[] = {
        {"render", {"render", show, "-o", folder / "out", "--to", "1"}, {"entry-000000.png", "entry-000001.png"}},
        {"prepare", {"prepare", show, "--step", "0", "-o", folder / "out"}, {"frame-a.png", "frame-b.png"}},
        {"mesh", {"mesh", show, "--step", "0", "--png", folder / "out"}, {"mesh-a.png", "mesh-b.png"}},
        {"extract", {"extract", show, "-o", folder / "out"}, {"image-1.png", "show.json"}},
    };
    const std::vector<uint8_t> showBytes = ReadBytes(show);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from an empty folder, since the one before left real files there.
        // remove_all() deletes a link itself, never what it leads to.
        fs::remove_all(folder / "out");
        fs::create_directories(folder / "out");
        for (size_t i = 0; i < c.written.size(); ++i) {
            // Even positions lead to the show, odd ones to the other file: for render,
            // entry-000000.png leads to show.bin and entry-000001.png to other.txt. Unlike the
            // hard links of the test above, these must not make the command refuse.
            fs::create_symlink(i % 2 == 0 ? show : other, fs::path(folder / "out") / c.written[i]);
        }
        const RunResult run = RunShowtool(c.args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(ReadBytes(show), showBytes);
        EXPECT_EQ(ReadBytes(other), std::vector<uint8_t>(otherText.begin(), otherText.end()));
        for (const std::string& name : c.written) {
            // symlink_status() looks at the name itself. Asking is_regular_file() about the path
            // would follow a link left in place and pass as well.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(fs::path(folder / "out") / name))) << name;
        }
    }
}

// The longest names a file may have, in ASCII and in two-byte UTF-8
// characters: the temporary beside them must fit the same limit.
TEST_F(ShowtoolOutput, WritesFilesWithTheLongestNames)
{
    std::string twoByte;
    // Each character adds two bytes, so the loop stops at 250 bytes, or 125 characters, and the
    // name with ".bin" has 254. One more character would make it 256, over the usual limit of 255
    // bytes.
    while (twoByte.size() + 2 <= 251) {
        twoByte += "\u00e9";
    }
    const std::string names[] = {std::string(251, 'x') + ".bin", std::string(255, 'y'), twoByte + ".bin"};
    // SetUp built this show from the same description, so a build under a long name must give
    // identical bytes.
    const std::vector<uint8_t> payload = ReadBytes(show);
    for (const std::string& name : names) {
        SCOPED_TRACE(std::to_string(name.size()) + " bytes");
        fs::create_directories(folder / "long");
        const RunResult run = RunShowtool({"build", description, "-o", fs::path(folder / "long") / name});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(ReadBytes(fs::path(folder / "long") / name), payload);
        // Exactly one entry means the temporary is gone whatever it was called. The count works
        // because the folder is made afresh for each name.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder / "long"), fs::directory_iterator()), 1);
        fs::remove_all(folder / "long");
    }
}

// Every command that writes files, with the disk full before the first one is
// complete: the files there stay as they were and no temporary is left.
TEST_F(ShowtoolOutput, AFailedWriteLeavesTheOldFilesAsTheyWere)
{
    const std::vector<uint8_t> old = {'o', 'l', 'd'};
    // At least one file that each command would replace. Files it would write besides these, such
    // as mesh-b.png, do not exist yet, so the snapshot also catches a partial set of new ones.
    for (const char* name : {"old.bin", "old-program", "old.png", "extracted/show.json", "extracted/image-1.png",
                             "meshes/mesh-a.png", "frames/frame-a.png"}) {
        // For a plain name such as old.bin the parent is the test folder itself, and creating a
        // folder that exists does nothing.
        fs::create_directories(fs::path(folder / name).parent_path());
        WriteBytes(folder / name, old);
    }
    const struct {
        const char* name;
        std::vector<std::string> args;
    } cases[] = {
        {"build", {"build", description, "-o", folder / "old.bin"}},
        {"bundle", {"bundle", show, "--program", program, "-o", folder / "old-program"}},
        {"extract", {"extract", show, "-o", folder / "extracted"}},
        {"render one picture", {"render", show, "-o", folder / "old.png", "--entry", "3"}},
        {"mesh", {"mesh", show, "--step", "0", "--png", folder / "meshes"}},
        {"prepare", {"prepare", show, "--step", "0", "-o", folder / "frames"}},
    };
    const FolderContents before = ContentsOf(folder.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunResult run;
        {
            // The inner block ends the limit before the checks run, so reading the folder and
            // reporting failures happen under normal conditions; `run` is declared outside to
            // outlive it.
            const FileSizeLimit fullDisk(1024);
            run = RunShowtool(c.args);
        }
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("cannot write"), std::string::npos) << run.err;
        EXPECT_EQ(ContentsOf(folder.path()), before);
    }
}

TEST_F(ShowtoolOutput, BundlesRunAtOnceLeaveTheWholeProgramOfOneOfThem)
{
    auto sample = MakeSampleShow();
    std::vector<std::vector<uint8_t>> programs;
    std::vector<std::string> payloads;
    // Four payloads that differ in their version, 18 to 21, each with the complete program
    // expected from it, worked out before any run starts.
    for (int32_t version = 18; version <= 21; ++version) {
        const std::vector<uint8_t> payload = WritePayload(sample->show, &sample->panel, version);
        payloads.push_back(folder / "show-" + std::to_string(version) + ".bin");
        WriteBytes(payloads.back(), payload);
        programs.push_back(Concat(ReadBytes(program), payload));
    }
    const std::string bundled = folder / "bundled";
    // Runs do not collide the same way each time, hence several rounds. From the second round on
    // they also replace an existing file instead of creating one.
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::future<RunResult>> runs;
        for (const std::string& payload : payloads) {
            // std::launch::async gives each run its own thread at once. The default policy may put
            // the work off until get(), and the runs would then follow one another without ever
            // competing.
            runs.push_back(
                std::async(std::launch::async, RunShowtool,
                           std::vector<std::string>{"bundle", payload, "--program", program, "-o", bundled}));
        }
        // get() waits for its run, so all four have ended before the file is read. Each must
        // succeed, including those whose result was replaced by another.
        for (std::future<RunResult>& run : runs) {
            EXPECT_EQ(run.get().status, 0);
        }
        // Which run comes last is open, so any of the four programs will do. A file mixed from two
        // runs or cut short equals none of them.
        EXPECT_NE(std::find(programs.begin(), programs.end(), ReadBytes(bundled)), programs.end());
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.path())) {
        // rfind() with position 0 can match only at the start, so npos means that the name does
        // not begin with the temporaries' prefix.
        EXPECT_EQ(entry.path().filename().string().rfind(".showtool-", 0), std::string::npos) << entry.path();
    }
}

// A symbolic link stays, and the file it leads to is written with the
// permissions it had; a new file gets those of its kind less the umask.
TEST_F(ShowtoolOutput, WritesThroughALinkKeepingThePermissions)
{
    const mode_t mask = CurrentUmask();
    const std::vector<uint8_t> payload = ReadBytes(show);
    const std::vector<uint8_t> bundled = Concat(ReadBytes(program), payload);
    const struct {
        const char* name;
        const char* command;
        // An int because mode_t may be unsigned and could not hold -1.
        int oldPermissions;  // -1: no file yet
        // Over an old file, a payload keeps the bits, while a program gains execute permission
        // wherever reading was allowed: 0640 becomes 0750, and the 0 for others stays 0. With
        // umask 022 a new payload gets 0644 and a new program 0755.
        mode_t permissions;
    } cases[] = {
        {"a payload over a private file", "build", 0600, 0600},
        {"a payload over a file others may read", "build", 0644, 0644},
        {"a new payload", "build", -1, 0666 & ~mask},
        {"a program over a private file", "bundle", 0600, 0700},
        {"a program over a file others may read", "bundle", 0640, 0750},
        {"a new program", "bundle", -1, 0777 & ~mask},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string target = folder / "target";
        const std::string link = folder / "link";
        fs::remove(target);
        fs::remove(link);
        // The link is made before its target, so in the cases without an old file it leads nowhere
        // and the command has to create the file it names.
        fs::create_symlink("target", link);
        if (c.oldPermissions >= 0) {
            WriteText(target, "old");
            // chmod() sets exactly these bits, whereas the mode given when a file is created is
            // reduced by the umask.
            chmod(target.c_str(), static_cast<mode_t>(c.oldPermissions));
        }
        const bool build = std::string(c.command) == "build";
        const RunResult run = build ? RunShowtool({"build", description, "-o", link})
                                    : RunShowtool({"bundle", show, "--program", program, "-o", link});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link), "target");
        EXPECT_EQ(ReadBytes(target), build ? payload : bundled);
        EXPECT_EQ(Permissions(target), c.permissions);
    }
}

// build makes a single file, so an existing folder is an error even when its name ends in .bin;
// render, by contrast, writes its pictures into such a folder.
TEST_F(ShowtoolOutput, RefusesATargetThatIsNoFile)
{
    fs::create_directories(folder / "folder.bin");
    const FolderContents before = ContentsOf(folder.path());
    const RunResult run = RunShowtool({"build", description, "-o", folder / "folder.bin"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("folder.bin: not a regular file"), std::string::npos) << run.err;
    EXPECT_EQ(ContentsOf(folder.path()), before);
}

}  // namespace
