// The payload offset stamp and showtool bundle, on a small program of ours.
#include "show/payload_offset_record.h"
#include "show/payload_writer.h"
#include "tests/support/run_showtool.h"
#include "tests/support/sample_show.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <optional>

namespace {

// Checks the payload offset a program records about itself, and the tool that appends a show to
// such a program. The tests read built programs as bytes, write payloads and altered copies into a
// temporary folder, run the stamp tool or showtool on them as child processes, and judge exit
// status, printed text and the files left behind. The link between the parts is one number: the
// recorded offset equals the program's length, so a payload appended there is found again at that
// offset.
int64_t RecordedOffset(const std::vector<uint8_t>& program)
{
    return FindRecordedPayloadOffset(program.data(), static_cast<int64_t>(program.size()));
}

}  // namespace

TEST(PayloadOffsetStamp, RecordsTheProgramsOwnLength)
{
    const std::vector<uint8_t> program = ReadBytes(PAYLOAD_PROBE);
    EXPECT_EQ(RecordedOffset(program), static_cast<int64_t>(program.size()));
    // With nothing appended, the recorded offset is the end of the file, so there are no show
    // bytes to read; the program has to say so and exit with 1.
    const RunResult run = RunProgram(PAYLOAD_PROBE, {});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "no show\n");
}

TEST(PayloadOffsetStamp, RefusesAFileWithoutTheRecord)
{
    TempFolder folder;
    // The file exists and is not empty, so the refusal has to come from the search for the record
    // and not from a failed read.
    WriteBytes(folder / "plain", std::vector<uint8_t>(100, 7));
    const RunResult run = RunProgram(STAMP_TOOL, {folder / "plain"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("holds no payload offset record"), std::string::npos) << run.err;
}

TEST(ShowtoolBundle, AppendsThePayloadToAnExecutableCopy)
{
    TempFolder folder;
    auto sample = MakeSampleShow();
    // The second argument decides whether the payload carries a panel record: a pointer writes it,
    // nullptr leaves it out.
    WriteBytes(folder / "show.bin", WritePayload(sample->show, &sample->panel, 21));
    const RunResult bundle =
        RunShowtool({"bundle", folder / "show.bin", "--program", PAYLOAD_PROBE, "-o", folder / "bundled"});
    ASSERT_EQ(bundle.status, 0) << bundle.err;

    struct stat info {};
    ASSERT_EQ(stat((folder / "bundled").c_str(), &info), 0);
    // Without the owner's execute bit the run that follows could not start the bundled file.
    EXPECT_NE(info.st_mode & S_IXUSR, 0u);
    const RunResult played = RunProgram(folder / "bundled", {});
    EXPECT_EQ(played.status, 0);
    EXPECT_EQ(played.out, "2 steps\n") << "the program reads the show at its recorded offset";

    // The empty string stands for the plain text form. It is tested for before it is added, since
    // an empty argument would still count as an argument.
    for (const char* format : {"--json", ""}) {
        std::vector<std::string> bare = {"info", folder / "show.bin"};
        std::vector<std::string> bundled = {"info", folder / "bundled"};
        if (*format != '\0') {
            bare.push_back(format);
            bundled.push_back(format);
        }
        // What info prints for the bare payload serves as the expectation, so the bundled file
        // must yield the same text byte for byte in both forms.
        const RunResult expected = RunShowtool(bare);
        ASSERT_EQ(expected.status, 0);
        EXPECT_EQ(RunShowtool(bundled).out, expected.out);
    }
}

TEST(ShowtoolBundle, RefusesProgramsWhoseRecordedOffsetIsNotTheirLength)
{
    TempFolder folder;
    auto sample = MakeSampleShow();
    WriteBytes(folder / "show.bin", WritePayload(sample->show, nullptr, 21));
    std::vector<uint8_t> grown = ReadBytes(PAYLOAD_PROBE);
    // Taken before the extra byte is added: for a program of N bytes the record says N while the
    // grown file has N + 1, and the message must quote N.
    const std::string length = std::to_string(grown.size());
    grown.push_back(0);
    WriteBytes(folder / "grown", grown);
    // This bundle is itself the input of the second case below, so it has to succeed first.
    ASSERT_EQ(RunShowtool({"bundle", folder / "show.bin", "--program", PAYLOAD_PROBE, "-o", folder / "bundled"}).status,
              0);

    // Each expected text begins with the name of the file at fault, so a refusal that blames the
    // other argument fails the case.
    const struct {
        const char* name;
        std::string payload;
        std::string program;
        std::string expected;
    } cases[] = {
        {"changed after the build", folder / "show.bin", folder / "grown",
         "grown: records payload offset " + length + " but is "},
        {"already bundled", folder / "show.bin", folder / "bundled", "bundled: records payload offset " + length},
        {"not a program of ours", folder / "show.bin", folder / "show.bin", "show.bin: not a program of ours"},
        {"not a payload", folder / "grown", PAYLOAD_PROBE, "grown: not a show payload"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult run = RunShowtool({"bundle", c.payload, "--program", c.program, "-o", folder / "out"});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(c.expected), std::string::npos) << run.err;
    }
}

// The player reads a show only with its panel record; its stamp says so,
// and bundle refuses it a show without one, naming both ways out.
TEST(ShowtoolBundle, RefusesThePlayerAShowWithoutPanelRecord)
{
    const struct {
        const char* program;
        int64_t needsPanelRecord;
    } programs[] = {{TESSAVIN, 1}, {ORVENDI, 0}, {PAYLOAD_PROBE, 0}};
    for (const auto& p : programs) {
        const std::vector<uint8_t> bytes = ReadBytes(p.program);
        // The record is an optional; the assertion below must hold before it is dereferenced.
        const std::optional<PayloadOffsetRecord> record =
            FindPayloadOffsetRecord(bytes.data(), static_cast<int64_t>(bytes.size()));
        ASSERT_TRUE(record.has_value()) << p.program;
        EXPECT_EQ(record->needsPanelRecord, p.needsPanelRecord) << p.program;
    }

    TempFolder folder;
    auto sample = MakeSampleShow();
    WriteBytes(folder / "bare.bin", WritePayload(sample->show, nullptr, 21));
    WriteBytes(folder / "panel.bin", WritePayload(sample->show, &sample->panel, 21));
    // A program of ours in miniature that reads as the player does.
    WriteBytes(folder / "player", ReadBytes(PAYLOAD_PROBE));
    // The stamp is changed on a copy, because the table above expects the probe itself to say 0.
    ASSERT_EQ(RunProgram(STAMP_TOOL, {folder / "player", "--needs-panel-record"}).status, 0);
    // The bare payload is refused for two programs and accepted for a third, and the player takes
    // the other payload, so the refusal has to depend on the pair and not on either file alone.
    const struct {
        const char* name;
        std::string payload;
        std::string program;
        bool refused;
    } cases[] = {
        {"without panel, for the player", folder / "bare.bin", TESSAVIN, true},
        {"without panel, for a program stamped as the player", folder / "bare.bin", folder / "player", true},
        {"with panel, for the player", folder / "panel.bin", TESSAVIN, false},
        {"without panel, for the screen saver", folder / "bare.bin", ORVENDI, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The output path is shared by the cases; a file left by an earlier one would make the
        // existence check below meaningless. Removing a file that is not there is no error.
        std::filesystem::remove(folder / "out");
        const RunResult run = RunShowtool({"bundle", c.payload, "--program", c.program, "-o", folder / "out"});
        EXPECT_EQ(run.status, c.refused ? 1 : 0) << run.err;
        EXPECT_EQ(std::filesystem::exists(folder / "out"), !c.refused);
        if (c.refused) {
            EXPECT_EQ(run.err, "showtool bundle: " + c.payload + ": has no panel record, which the player " +
                                   c.program +
                                   " needs; add a \"panel\" to the show's description (\"panel\": {} is the "
                                   "player's default panel; showtool edit sets it under Panel) and build it "
                                   "again, or bundle it with orvendi\n");
        }
    }
}

TEST(ShowtoolInfo, ReadsAShowExecutableOfTheOriginalPlatform)
{
    TempFolder folder;
    auto sample = MakeSampleShow();
    const std::vector<uint8_t> payload = WritePayload(sample->show, &sample->panel, 20);
    // The original player's program bytes, then the payload.
    std::vector<uint8_t> original(0x45000 + payload.size(), 0x90);
    // Copied to the tail, so the payload starts at index 0x45000, which is 282624. The filler
    // ahead of it holds no offset record, so info has to find the payload without one.
    std::copy(payload.begin(), payload.end(), original.end() - static_cast<std::ptrdiff_t>(payload.size()));
    WriteBytes(folder / "show.bin", payload);
    WriteBytes(folder / "show.exe", original);
    const RunResult bare = RunShowtool({"info", folder / "show.bin", "--json"});
    ASSERT_EQ(bare.status, 0) << bare.err;
    EXPECT_EQ(RunShowtool({"info", folder / "show.exe", "--json"}).out, bare.out);
}
