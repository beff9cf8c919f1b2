// showtool edit through its HTTP API: the real program on a temporary copy
// of a small description, driven by a real HTTP client.
#include "tests/support/editor_process.h"
#include "tests/support/raw_connection.h"
#include "tests/support/run_showtool.h"

#include <gtest/gtest.h>
#include <png.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// Drives a running showtool edit over HTTP and compares its answers with what the other showtool
// commands make of the same description. The fixture writes a description and its photos into a
// temporary folder; Start launches the editor on it, and Put, GetShow and Frame then talk to that
// process, so they need Start first. A replaced description lives in the editor until a save
// writes it, and the tests check both places separately. Some requests go through a raw socket,
// where an HTTP client would not send such bytes or would wait for the answer.
const std::string kPhotos = TEST_PHOTOS;

// A morph of two photos with three pairs, then a pan and zoom, a caption over both.
Json SmallDescription()
{
    return Json::parse(R"({
  "canvasWidth": 160,
  "canvasHeight": 120,
  "framesPerSecond": 10,
  "showCaptionOn": true,
  "showCaption": {"text": "Edited", "colour": "#FFF4D0"},
  "images": [{"file": "photos/astronaut.jpg"}, {"file": "photos/hopper.jpg"}],
  "steps": [
    {"kind": "morph", "imageA": 1, "imageB": 2, "duration": 1,
     "points": [{"a": [0.3, 0.3], "b": [0.35, 0.3]}, {"a": [0.7, 0.3], "b": [0.65, 0.35]},
                {"a": [0.5, 0.7], "b": [0.5, 0.75]}]},
    {"kind": "panZoom", "imageA": 2, "duration": 1}
  ]
})");
}

// Reads the bytes unchanged, without newline translation. A file that cannot be opened gives an
// empty string, so a missing file shows up in the comparison that follows.
std::string ReadText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Decoded pixels of PNG bytes, red-green-blue rows top first, with the size; empty when unreadable.
struct Pixels {
    uint32_t width = 0;
    uint32_t height = 0;
    // Three bytes a pixel with no padding between rows, so width * height * 3 bytes in all.
    std::vector<uint8_t> rgb;
};

// Uses libpng's simplified interface in two steps: the header gives the size, then the pixels are
// read into a buffer made to fit. A failure at either step gives zero sizes and no pixels, which a
// size check in the caller then reports.
Pixels DecodePng(const std::string& bytes)
{
    png_image image{};
    // libpng refuses the structure unless the version is set before the first call.
    image.version = PNG_IMAGE_VERSION;
    Pixels pixels;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        return pixels;
    }
    // Must come after the header is read and before the size is computed, since PNG_IMAGE_SIZE
    // depends on the format chosen here.
    image.format = PNG_FORMAT_RGB;
    pixels.rgb.resize(PNG_IMAGE_SIZE(image));
    // A buffer filled only in part is dropped, so the result is either whole or empty.
    if (!png_image_finish_read(&image, nullptr, pixels.rgb.data(), 0, nullptr)) {
        return {};
    }
    pixels.width = image.width;
    pixels.height = image.height;
    return pixels;
}

// The description in a temporary folder with its photos, and the editor on it.
class ShowtoolEdit : public testing::Test {
protected:
    void SetUp() override
    {
        // Sanitizer builds of showtool: the libraries' own leaks are not ours.
        setenv("LSAN_OPTIONS", "suppressions=" LIBRARY_LEAKS ":print_suppressions=0", 1);
        // The description names its photos relative to its own folder, so they are copied to the
        // same relative place beside it.
        fs::create_directory(folder / "photos");
        for (const char* photo : {"astronaut.jpg", "hopper.jpg"}) {
            fs::copy_file(kPhotos + "/" + photo, folder / "photos/" + photo);
        }
        WriteText(description, original.dump(2) + "\n");
    }

    // Starts the editor on the description as it is on the disk.
    EditorProcess& Start()
    {
        // The new process is started before the assignment destroys the object of the former one,
        // so a test that calls this repeatedly has both objects for a moment. A failed start is
        // recorded, but the reference is returned all the same.
        editor = std::make_unique<EditorProcess>(description);
        EXPECT_TRUE(editor->Started()) << editor->FirstLine();
        return *editor;
    }

    // Hands back the raw result without judging it, because many tests expect a refusal. A result
    // without a response must be tested for before it is dereferenced.
    httplib::Result Put(const Json& show) { return editor->Client().Put("/api/show", show.dump(), "application/json"); }

    // Gives a JSON null on no answer or on a status other than 200. Null equals no description, so
    // a comparison fails plainly instead of throwing on a parse.
    Json GetShow()
    {
        const httplib::Result got = editor->Client().Get("/api/show");
        return got && got->status == 200 ? Json::parse(got->body) : Json();
    }

    // Returns the PNG bytes. After a refusal the body is still returned, and with no answer an
    // empty string, so a caller's pixel comparison goes on after the failure recorded here.
    std::string Frame(int entry, int width, int height)
    {
        const httplib::Result got =
            editor->Client().Get("/api/frame?entry=" + std::to_string(entry) + "&width=" + std::to_string(width) +
                                 "&height=" + std::to_string(height));
        EXPECT_TRUE(got && got->status == 200) << (got ? got->body : "no answer");
        return got ? got->body : std::string();
    }

    // The order of the members matters: the two below are built from the folder and the sample,
    // and members are destroyed in reverse, so the editor goes first, while its folder still
    // exists.
    TempFolder folder;
    const std::string description = folder / "show.json";
    // The yardstick of the tests: what the file holds at the start, and what the editor must still
    // hold after a refusal.
    const Json original = SmallDescription();
    std::unique_ptr<EditorProcess> editor;
};

TEST_F(ShowtoolEdit, PrintsItsAddressFirstWithATokenOf128Bits)
{
    EditorProcess& process = Start();
    // Thirty-two characters make 128 bits when each is a hexadecimal digit. A second editor on the
    // same file must print another token, so it cannot be derived from the path.
    EXPECT_GE(process.Token().size(), 32u);
    EditorProcess second(description);
    ASSERT_TRUE(second.Started());
    EXPECT_NE(second.Token(), process.Token());
}

TEST_F(ShowtoolEdit, RefusesAPortInUse)
{
    EditorProcess& process = Start();
    // Bounded in time: a second server sharing the port would not end.
    const RunResult second = RunProgram("/usr/bin/timeout", {"60", SHOWTOOL, "edit", description, "--port",
                                                             std::to_string(process.Port()), "--no-browser"});
    // The timeout program passes on the status of a command that ends by itself and gives 124 when
    // time runs out, so 1 means that the editor itself gave up.
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(second.out, "");
    EXPECT_NE(second.err.find("cannot listen on 127.0.0.1:" + std::to_string(process.Port())), std::string::npos)
        << second.err;
}

// A port below 1024 for a program without the privilege: said as such.
TEST_F(ShowtoolEdit, RefusesAPrivilegedPortAsSuch)
{
    // As root, the port is refused to user nobody; the description is his to read.
    std::vector<std::string> command = {SHOWTOOL, "edit", description, "--port", "1", "--no-browser"};
    if (geteuid() == 0) {
        // User nobody must be able to enter the folder and read the description, or the start
        // would fail for that reason instead of the port.
        fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                           fs::perms::others_read | fs::perms::others_exec);
        command.insert(command.begin(), {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    }
    // The command is built from the inside out: timeout goes in front of setpriv, if that was
    // added, which stands in front of showtool.
    command.insert(command.begin(), {"/usr/bin/timeout", "60"});
    const RunResult refused = RunProgram(command.front(), {command.begin() + 1, command.end()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err,
              "showtool edit: cannot listen on 127.0.0.1:1 (ports below 1024 are for privileged programs)\n");
}

// The browser is handed a page that only the user can read, which leads
// to the address: the token is on no command line, and the page goes with
// the editor.
TEST_F(ShowtoolEdit, OpensTheBrowserWithoutTheTokenOnItsCommandLine)
{
    // An xdg-open that tells what it was given and what it found there.
    TempFolder bin;
    const std::string record = bin / "record";
    // It writes to a .part file and renames it, so the waiting loop below never reads a record
    // half written. The record holds the arguments, the modes of the page and of its folder, and
    // then the page's text, in that order.
    WriteText(bin / "xdg-open",
              "#!/bin/sh\n"
              "{ printf '%s\\n' \"$*\"; stat -c %a \"$1\" \"$(dirname \"$1\")\"; cat \"$1\"; } > " +
                  record + ".part\nmv " + record + ".part " + record + "\n");
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    const std::string path = std::getenv("PATH");
    setenv("PATH", (bin.path() + ":" + path).c_str(), 1);
    // An empty list of arguments is given here, where the other tests rely on the default, because
    // this one needs the browser to be opened.
    editor = std::make_unique<EditorProcess>(description, std::vector<std::string>{});
    setenv("PATH", path.c_str(), 1);
    ASSERT_TRUE(editor->Started()) << editor->FirstLine();
    // The first line is this prefix and then the address, so cutting the prefix leaves the address
    // with its token.
    const std::string url = editor->FirstLine().substr(std::string("showtool edit: ").size());
    // Waits at most 600 * 0.1 s = 60 s. If the record never comes, it reads as empty and the
    // checks below fail.
    for (int waited = 0; waited < 600 && !fs::exists(record); ++waited) {
        usleep(100000);
    }
    std::istringstream told(ReadText(record));
    std::string page;
    std::string pageMode;
    std::string folderMode;
    // Reads a whole line, since a path may hold blanks; the two modes after it are single words,
    // and what remains is the page.
    std::getline(told, page);
    told >> pageMode >> folderMode;
    const std::string contents(std::istreambuf_iterator<char>(told), {});
    EXPECT_EQ(page.find(editor->Token()), std::string::npos) << page;
    EXPECT_EQ(pageMode, "600");
    EXPECT_EQ(folderMode, "700");
    // The closing quote is part of the match, so the page has to hold the whole address and not a
    // longer one that merely starts with it.
    EXPECT_NE(contents.find("url=" + url + "\""), std::string::npos) << contents;
    // The editor still answers the address it printed.
    EXPECT_EQ(editor->BareClient().Get("/?token=" + editor->Token())->status, 200);
    // Has to come before the two checks below: the page and its folder are expected to vanish with
    // the editor, not earlier.
    EXPECT_EQ(editor->Stop(SIGTERM), 0);
    EXPECT_FALSE(fs::exists(page));
    EXPECT_FALSE(fs::exists(fs::path(page).parent_path()));
}

// Who gets an answer: the token in the header or, for GET, in the query,
// and only through the address the editor printed.
TEST_F(ShowtoolEdit, AnswersOnlyWithItsTokenAndItsOwnHost)
{
    EditorProcess& process = Start();
    const std::string port = std::to_string(process.Port());
    const std::string token = process.Token();
    std::string wrong = token;
    // Changes one character to one that is sure to differ and keeps the length, so the refusal
    // cannot come from the length alone.
    wrong[0] = wrong[0] == 'a' ? 'b' : 'a';
    struct Case {
        std::string method;
        std::string path;
        httplib::Headers headers;
        int status;
    };
    const Case cases[] = {
        {"GET", "/", {}, 403},
        {"GET", "/?token=" + wrong, {}, 403},
        {"GET", "/?token=" + token.substr(0, 31), {}, 403},
        {"GET", "/?token=" + token, {}, 200},
        {"GET", "/?token=" + token, {{"Host", "localhost:" + port}}, 200},
        {"GET", "/?token=" + token, {{"Host", "attacker.example:" + port}}, 403},
        {"GET", "/?token=" + token, {{"Host", "127.0.0.1"}}, 403},
        {"GET", "/?token=" + token, {{"Host", "127.0.0.1:1" + port}}, 403},
        {"GET", "/api/show", {}, 403},
        {"GET", "/api/show", {{"X-Showtool-Token", wrong}}, 403},
        {"GET", "/api/show", {{"X-Showtool-Token", token}}, 200},
        {"GET", "/api/show?token=" + token, {}, 200},
        {"GET", "/api/picture?slot=1&token=" + token, {}, 200},
        {"GET", "/api/show", {{"X-Showtool-Token", token}, {"Host", "rebound.example:" + port}}, 403},
        {"PUT", "/api/show?token=" + token, {}, 403},
        {"POST", "/api/save?token=" + token, {}, 403},
        {"POST", "/api/save", {{"X-Showtool-Token", wrong}}, 403},
    };
    for (const Case& c : cases) {
        // This client adds no token of its own, so the headers and the path of the row alone
        // decide the answer.
        httplib::Client client = process.BareClient();
        httplib::Request request;
        request.method = c.method;
        request.path = c.path;
        request.headers = c.headers;
        // A valid description is sent, so that the refusal is about the token and not about an
        // empty body.
        if (c.method == "PUT") {
            request.body = original.dump();
        }
        const httplib::Result got = client.send(request);
        ASSERT_TRUE(got) << c.method << " " << c.path;
        EXPECT_EQ(got->status, c.status) << c.method << " " << c.path;
        // The protective headers are checked on refusals too, not just on pages that are served.
        EXPECT_EQ(got->get_header_value("Cache-Control"), "no-store") << c.path;
        EXPECT_EQ(got->get_header_value("X-Content-Type-Options"), "nosniff") << c.path;
        EXPECT_NE(got->get_header_value("Content-Security-Policy").find("default-src 'none'"), std::string::npos);
    }
    // Nothing was saved by the refused requests.
    EXPECT_FALSE(fs::exists(description + ".bak"));
}

TEST_F(ShowtoolEdit, ServesThePageInOnePieceWithItsStyleAndScript)
{
    EditorProcess& process = Start();
    const httplib::Result got = process.BareClient().Get("/?token=" + process.Token());
    ASSERT_TRUE(got);
    EXPECT_EQ(got->get_header_value("Content-Type"), "text/html; charset=utf-8");
    // Both markers stand where the style and the script go; if one is left, the text was not put
    // in.
    EXPECT_EQ(got->body.find("<!-- editor.css -->"), std::string::npos);
    EXPECT_EQ(got->body.find("<!-- editor.js -->"), std::string::npos);
    const std::string css = ReadText(std::string(PAGE_FOLDER) + "/editor.css");
    // The script's modules one after the other, in the order the page runs them.
    std::string js;
    std::istringstream modules(PAGE_SCRIPT_MODULES);
    // Reading by words lets the list of modules be split at blanks. The files are joined with
    // nothing between them, so the page must hold them back to back in this order.
    for (std::string module; modules >> module;) {
        js += ReadText(std::string(PAGE_FOLDER) + "/script/" + module + ".js");
    }
    // An empty string is found in every text, so without this check the search for the script
    // could pass with no module read.
    EXPECT_FALSE(js.empty());
    EXPECT_NE(got->body.find(css), std::string::npos);
    EXPECT_NE(got->body.find(js), std::string::npos);
}

TEST_F(ShowtoolEdit, GetsAndReplacesTheDescription)
{
    Start();
    EXPECT_EQ(GetShow(), original);
    Json moved = original;
    moved["steps"][0]["points"][1]["a"] = {0.6, 0.25};
    const httplib::Result put = Put(moved);
    ASSERT_TRUE(put);
    ASSERT_EQ(put->status, 200) << put->body;
    Json answer = Json::parse(put->body);
    EXPECT_TRUE(answer["warnings"].is_array());
    // The answer is the description with one member added. It is taken out first, because the
    // comparison is exact; ordered_json compares objects member by member, so the order of the
    // fields has to survive as well.
    answer.erase("warnings");
    EXPECT_EQ(answer, moved);
    EXPECT_EQ(GetShow(), moved);
    // Only saving writes the file.
    EXPECT_EQ(Json::parse(ReadText(description)), original);
}

// A description build refuses: the message build prints, the field it
// concerns, and the description in the editor stays as it was.
TEST_F(ShowtoolEdit, RefusesWhatBuildRefusesWithBuildsMessage)
{
    Start();
    struct Case {
        const char* field;  // the field changed
        Json value;
        const char* path;  // the field the refusal names
    };
    // The path named is not always the field changed: a crop of width 0 is reported for the crop
    // as a whole. The rows cover values out of range, of the wrong type or unknown to the format,
    // and a photo that does not exist.
    const Case cases[] = {
        {"/steps/0/duration", 0.7, "/steps/0/duration"}, {"/steps/0/points/2/b", {1.5, 0.5}, "/steps/0/points/2/b"},
        {"/steps/1/imageA", 7, "/steps/1/imageA"},       {"/canvasWidth", "wide", "/canvasWidth"},
        {"/steps/0/cropA/width", 0, "/steps/0/cropA"},   {"/showCaption/colour", "#12345", "/showCaption/colour"},
        {"/steps/1/zoom", 2, "/steps/1/zoom"},           {"/images/1/file", "photos/missing.jpg", "/images/1/file"},
    };
    for (const Case& c : cases) {
        Json refused = original;
        // Writing through a pointer creates what is missing, so the rows for the crop and the zoom
        // add members that the sample does not have.
        refused[Json::json_pointer(c.field)] = c.value;
        const httplib::Result put = Put(refused);
        ASSERT_TRUE(put) << c.field;
        EXPECT_EQ(put->status, 400) << c.field;
        const Json answer = Json::parse(put->body);
        EXPECT_EQ(answer.value("path", ""), c.path) << c.field;
        // The same description on the disk, built: the same message.
        WriteText(description, refused.dump(2));
        // Build runs on the description's own path, so photo names are resolved from the same
        // folder as in the editor.
        const RunResult build = RunShowtool({"build", description, "-o", folder / "refused.bin"});
        EXPECT_EQ(build.status, 1);
        // The messages may differ only in the name of the command in front; the rest must match to
        // the last character.
        EXPECT_EQ(build.err, "showtool build: " + answer.value("error", "") + "\n") << c.field;
        EXPECT_EQ(GetShow(), original) << c.field;
    }
    // Valid JSON, but not an object, must be refused too.
    EXPECT_EQ(Put(Json::array())->status, 400);
    // A million levels would exhaust the stack if each cost a nested call. The body is about 2
    // million bytes, below the limit of 4194304, so the answer must be 400 for the nesting and not
    // 413 for the size.
    const std::string deep = std::string(1000000, '[') + std::string(1000000, ']');
    const httplib::Result nested =
        editor->Client().Put("/api/show", "{\"canvasWidth\": " + deep + "}", "application/json");
    ASSERT_TRUE(nested);
    EXPECT_EQ(nested->status, 400);
    // Cut off in the middle, so the parser itself has to fail.
    const httplib::Result junk = editor->Client().Put("/api/show", "{\"steps\": [", "application/json");
    ASSERT_TRUE(junk);
    EXPECT_EQ(junk->status, 400);
    EXPECT_NE(Json::parse(junk->body).value("error", "").find("not valid JSON"), std::string::npos);
    EXPECT_EQ(GetShow(), original);
}

TEST_F(ShowtoolEdit, AMovedKeyPointChangesTheFrame)
{
    Start();
    const std::string before = Frame(5, 160, 120);
    Json moved = original;
    moved["steps"][0]["points"][2]["b"] = {0.2, 0.9};
    ASSERT_EQ(Put(moved)->status, 200);
    const std::string after = Frame(5, 160, 120);
    // The decoded pixels are compared and not the PNG bytes, so that only what is drawn counts.
    EXPECT_NE(DecodePng(before).rgb, DecodePng(after).rgb);
    // Putting the first description back must bring back the first picture; a difference would
    // mean that something of the replaced one is still in use.
    ASSERT_EQ(Put(original)->status, 200);
    EXPECT_EQ(DecodePng(Frame(5, 160, 120)).rgb, DecodePng(before).rgb);
}

// Every frame, after the description was replaced in the editor, is what
// showtool render draws of the built show.
TEST_F(ShowtoolEdit, FramesAreWhatRenderDrawsOfTheBuiltShow)
{
    Start();
    // Drawn once before: the drawing set-up is kept across the replacement.
    Frame(5, 160, 120);
    Json edited = original;
    edited["steps"][0]["points"][0]["a"] = {0.25, 0.35};
    edited["showCaption"]["text"] = "Edited again";
    ASSERT_EQ(Put(edited)->status, 200);
    WriteText(folder / "edited.json", edited.dump());
    ASSERT_EQ(RunShowtool({"build", folder / "edited.json", "-o", folder / "edited.bin"}).status, 0);
    const httplib::Result playlist = editor->Client().Get("/api/playlist");
    ASSERT_TRUE(playlist && playlist->status == 200);
    const Json entries = Json::parse(playlist->body);
    ASSERT_EQ(entries["steps"].size(), 2u);
    struct Case {
        int entry;
        int width;
        int height;
    };
    // Entries count from 0, so the last one is the count less one.
    const int last = entries["entries"].get<int>() - 1;
    // Covers the first and the last entry, the middle of the morph and the start of the second
    // step. Two sizes, 97 x 61 and 200 x 100, do not have the canvas's shape of 4 to 3, so the
    // fitting of the picture is compared as well.
    const Case cases[] = {
        {0, 160, 120},
        {entries["steps"][0]["last"].get<int>() / 2, 160, 120},
        {entries["steps"][0]["last"].get<int>() / 2, 97, 61},
        {entries["steps"][1]["first"].get<int>(), 200, 100},
        {last, 160, 120},
    };
    for (const Case& c : cases) {
        const std::string png = folder / "render.png";
        const RunResult render =
            RunShowtool({"render", folder / "edited.bin", "--entry", std::to_string(c.entry), "--size",
                         std::to_string(c.width) + "x" + std::to_string(c.height), "-o", png});
        ASSERT_EQ(render.status, 0) << render.err;
        const Pixels served = DecodePng(Frame(c.entry, c.width, c.height));
        const Pixels rendered = DecodePng(ReadText(png));
        EXPECT_EQ(served.width, static_cast<uint32_t>(c.width));
        EXPECT_EQ(served.height, static_cast<uint32_t>(c.height));
        // Compared as a plain truth value, so a failure names the entry and the size and does not
        // print pixels.
        EXPECT_TRUE(served.rgb == rendered.rgb) << "entry " << c.entry << " at " << c.width << "x" << c.height;
    }
}

TEST_F(ShowtoolEdit, TellsThePlaylistOfEachStep)
{
    Start();
    const httplib::Result got = editor->Client().Get("/api/playlist");
    ASSERT_TRUE(got && got->status == 200);
    const Json playlist = Json::parse(got->body);
    const RunResult built = RunShowtool({"build", description, "-o", folder / "show.bin"});
    ASSERT_EQ(built.status, 0) << built.err;
    const RunResult listed = RunShowtool({"playlist", folder / "show.bin"});
    ASSERT_EQ(listed.status, 0);
    ASSERT_EQ(playlist["steps"].size(), 2u);
    // With the two checks below this leaves no gap and no overlap: the first step starts at 0, the
    // second right after the first one's end, and the last step ends at the last entry.
    EXPECT_EQ(playlist["steps"][0]["first"], 0);
    EXPECT_EQ(playlist["steps"][1]["first"].get<int>(), playlist["steps"][0]["last"].get<int>() + 1);
    EXPECT_EQ(playlist["steps"][1]["last"].get<int>(), playlist["entries"].get<int>() - 1);
}

// The page offers what the terms name: every duration and frame rate they
// list builds, and the defaults are the values build takes for a field left out.
TEST_F(ShowtoolEdit, TellsTheFormatsTermsAsBuildReadsThem)
{
    Start();
    const httplib::Result got = editor->Client().Get("/api/terms");
    ASSERT_TRUE(got && got->status == 200);
    const Json terms = Json::parse(got->body);
    EXPECT_EQ(terms["stepKinds"], Json::parse(R"(["morph", "warp", "panZoom"])"));
    ASSERT_EQ(terms["durations"].size(), 19u);
    // Each length is put into the first step and sent to the editor. A value offered by the terms
    // but refused by the editor would give the page a choice that fails.
    for (const Json& duration : terms["durations"]) {
        Json changed = SmallDescription();
        changed["steps"][0]["duration"] = duration;
        const httplib::Result put = editor->Client().Put("/api/show", changed.dump(), "application/json");
        ASSERT_TRUE(put);
        EXPECT_EQ(put->status, 200) << duration << put->body;
    }
    // Checked before the loop, since a loop over an empty or missing list would pass without
    // testing a rate.
    ASSERT_EQ(terms["framesPerSecond"].size(), 6u);
    for (const Json& rate : terms["framesPerSecond"]) {
        Json changed = SmallDescription();
        changed["framesPerSecond"] = rate;
        const httplib::Result put = editor->Client().Put("/api/show", changed.dump(), "application/json");
        ASSERT_TRUE(put);
        EXPECT_EQ(put->status, 200) << rate << put->body;
    }
    Json bare = SmallDescription();
    bare.erase("canvasWidth");
    bare.erase("canvasHeight");
    bare.erase("framesPerSecond");
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before build opens it.
    std::ofstream(folder / "bare.json") << bare.dump();
    const RunResult built = RunShowtool({"build", folder / "bare.json", "-o", folder / "bare.bin"});
    ASSERT_EQ(built.status, 0) << built.err;
    const RunResult info = RunShowtool({"info", folder / "bare.bin", "--json"});
    ASSERT_EQ(info.status, 0);
    const Json shown = Json::parse(info.out);
    // The values come from opposite ends: these from the terms the editor tells, the others read
    // back from a payload that build made without the fields.
    const Json& defaults = terms["defaults"];
    EXPECT_EQ(shown["canvasWidth"], defaults["canvasWidth"]);
    EXPECT_EQ(shown["canvasHeight"], defaults["canvasHeight"]);
    EXPECT_EQ(shown["framesPerSecond"], defaults["framesPerSecond"]);
}

TEST_F(ShowtoolEdit, AnswersPicturesMeshesAndSuggestions)
{
    Start();
    const httplib::Result picture = editor->Client().Get("/api/picture?slot=2");
    ASSERT_TRUE(picture && picture->status == 200);
    EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
    // The served picture has the photo's own size, not that of the 160 x 120 canvas.
    const Pixels hopper = DecodePng(picture->body);
    EXPECT_EQ(hopper.width, 256u);
    EXPECT_EQ(hopper.height, 300u);

    const httplib::Result mesh = editor->Client().Get("/api/mesh?step=0");
    ASSERT_TRUE(mesh && mesh->status == 200);
    const Json built = Json::parse(mesh->body);
    const RunResult payload = RunShowtool({"build", description, "-o", folder / "show.bin"});
    ASSERT_EQ(payload.status, 0) << payload.err;
    const RunResult printed = RunShowtool({"mesh", folder / "show.bin", "--step", "0"});
    ASSERT_EQ(printed.status, 0) << printed.err;
    // The command ends its output with a line break that the text in the answer does not have;
    // otherwise the two must be identical.
    EXPECT_EQ(built["text"].get<std::string>() + "\n", printed.out);
    EXPECT_EQ(built["points"].size(), Json::parse(printed.out)["pointCount"].get<size_t>());
    EXPECT_EQ(built["triangles"], Json::parse(printed.out)["triangles"]);
    // The sample's pairs move only a little, so no triangle may turn over. The test of a folded
    // mesh checks the opposite case.
    EXPECT_TRUE(built["folded"].empty());

    const httplib::Result suggested = editor->Client().Get("/api/suggest?step=0");
    ASSERT_TRUE(suggested && suggested->status == 200) << (suggested ? suggested->body : "");
    // The command is given the photos of the first step in the order of its sides, since the
    // answer depends on which is a and which is b.
    const RunResult suggest = RunShowtool({"suggest", folder / "photos/astronaut.jpg", folder / "photos/hopper.jpg"});
    ASSERT_EQ(suggest.status, 0) << suggest.err;
    EXPECT_EQ(Json::parse(suggested->body), Json::parse(suggest.out));
}

// Each side's photo, the part of it in pixels as the programs crop it (a
// photo that covers cut to the canvas's aspect), and its mirroring.
TEST_F(ShowtoolEdit, TellsWhatEachSideOfAStepShows)
{
    Start();
    Json changed = SmallDescription();
    // The part kept has the canvas's shape: 256 * 120 / 160 = 192 rows of the 300, with (300 -
    // 192) / 2 = 54 cut off at the top.
    changed["images"][1]["fit"] = "cover";
    // Crops are fractions of the photo. On 256 x 300, a left of 0.25 is 64, a top of 0.25 is 75,
    // and the halves are 128 x 150. The expected side b shows that a crop given outright is used
    // as it is, without the cut to the canvas.
    changed["steps"][1]["cropB"] = {{"left", 0.25}, {"top", 0.25}, {"width", 0.5}, {"height", 0.5}};
    // Set on side a only, yet both sides of this pan and zoom are expected mirrored; both show the
    // photo in slot 2.
    changed["steps"][1]["adjustA"] = {{"mirror", true}};
    const httplib::Result put = editor->Client().Put("/api/show", changed.dump(), "application/json");
    ASSERT_TRUE(put && put->status == 200) << (put ? put->body : "");
    const httplib::Result astronaut = editor->Client().Get("/api/picture?slot=1");
    ASSERT_TRUE(astronaut && astronaut->status == 200);
    // The size of the first photo is read from the served picture, and its expected crop is the
    // whole of it, since it is given neither a crop nor a fit.
    const Pixels a = DecodePng(astronaut->body);
    const httplib::Result got = editor->Client().Get("/api/sides");
    ASSERT_TRUE(got && got->status == 200);
    // The hopper photo is 256 x 300; the canvas 160 x 120 keeps its middle 256 x 192.
    const Json expected = {
        {"steps",
         {
             {{"a", {{"slot", 1}, {"crop", {0, 0, a.width, a.height}}, {"mirror", false}}},
              {"b", {{"slot", 2}, {"crop", {0, 54, 256, 192}}, {"mirror", false}}}},
             {{"a", {{"slot", 2}, {"crop", {0, 54, 256, 192}}, {"mirror", true}}},
              {"b", {{"slot", 2}, {"crop", {64, 75, 128, 150}}, {"mirror", true}}}},
         }},
    };
    EXPECT_EQ(Json::parse(got->body), expected);
}

TEST_F(ShowtoolEdit, MarksTheTrianglesOfAFoldedMesh)
{
    Start();
    Json crossed = original;
    // Two pairs that change places: their triangles flip over.
    crossed["steps"][0]["points"] = Json::parse(R"([{"a": [0.3, 0.5], "b": [0.7, 0.5]},
                                                    {"a": [0.7, 0.5], "b": [0.3, 0.5]}])");
    ASSERT_EQ(Put(crossed)->status, 200);
    const httplib::Result mesh = editor->Client().Get("/api/mesh?step=0");
    ASSERT_TRUE(mesh && mesh->status == 200);
    const Json built = Json::parse(mesh->body);
    // Stops here when nothing is marked, as the loop below would then pass without a check.
    ASSERT_FALSE(built["folded"].empty());
    for (const Json& triangle : built["folded"]) {
        // The marks are indices into the list of triangles, so each has to be below its length.
        EXPECT_LT(triangle.get<size_t>(), built["triangles"].size());
    }
}

TEST_F(ShowtoolEdit, SavesAtomicallyKeepingThePreviousFile)
{
    Start();
    // Kept as bytes, because the backup must be the old file unchanged, while the saved file is
    // compared as JSON and may be laid out differently.
    const std::string before = ReadText(description);
    Json moved = original;
    moved["steps"][0]["points"][0]["b"] = {0.4, 0.4};
    ASSERT_EQ(Put(moved)->status, 200);
    const httplib::Result saved = editor->Client().Post("/api/save");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->status, 200) << saved->body;
    EXPECT_EQ(Json::parse(ReadText(description)), moved);
    EXPECT_EQ(ReadText(description + ".bak"), before);
    // Saved: nothing is reported unsaved at the end.
    EXPECT_EQ(editor->Stop(SIGTERM), 0);
    EXPECT_EQ(editor->Err(), "");
}

TEST_F(ShowtoolEdit, AFailedSaveLeavesTheFileAsItWas)
{
    Start();
    const std::string before = ReadText(description);
    Json moved = original;
    moved["canvasWidth"] = 320;
    ASSERT_EQ(Put(moved)->status, 200);
    // The previous file cannot be kept: a folder stands where it goes.
    fs::create_directory(description + ".bak");
    const httplib::Result saved = editor->Client().Post("/api/save");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->status, 500);
    // The message has to name the backup, the one thing that stood in the way.
    EXPECT_NE(Json::parse(saved->body).value("error", "").find(".bak"), std::string::npos) << saved->body;
    EXPECT_EQ(ReadText(description), before);
    // The change is still in the editor, so it can be saved once the obstacle is gone.
    EXPECT_EQ(GetShow(), moved);
}

// A file changed on the disk since the editor read or saved it is not
// overwritten unless the save says so: neither by another program's change
// nor by a second editor on the same file.
TEST_F(ShowtoolEdit, RefusesToSaveOverAChangeMadeOnTheDisk)
{
    Start();
    Json mine = original;
    mine["canvasWidth"] = 320;
    ASSERT_EQ(Put(mine)->status, 200);
    Json theirs = original;
    theirs["canvasHeight"] = 240;
    // Kept as text, to show below first that the refused save left these bytes alone, and then
    // that they went into the backup.
    const std::string theirText = theirs.dump(2) + "\n";
    WriteText(description, theirText);
    const httplib::Result refused = editor->Client().Post("/api/save");
    ASSERT_TRUE(refused);
    // A conflict has its own status, apart from the 500 of a save that fails, so a client can
    // offer to overwrite.
    EXPECT_EQ(refused->status, 409);
    EXPECT_NE(Json::parse(refused->body).value("error", "").find("changed on the disk"), std::string::npos)
        << refused->body;
    EXPECT_EQ(ReadText(description), theirText);
    const httplib::Result overwritten = editor->Client().Post("/api/save?overwrite=1");
    ASSERT_TRUE(overwritten);
    EXPECT_EQ(overwritten->status, 200) << overwritten->body;
    EXPECT_EQ(Json::parse(ReadText(description)), mine);
    // Overwriting on purpose still keeps the other program's version as the previous file.
    EXPECT_EQ(ReadText(description + ".bak"), theirText);

    // Two editors: the first to save wins; the second is told, and its own
    // saves go on as before once it has overwritten on purpose.
    EditorProcess second(description);
    ASSERT_TRUE(second.Started());
    // Both editors start from the same saved description and change different fields, so the text
    // on the disk tells whose save went through.
    Json first = mine;
    first["steps"][0]["duration"] = 2;
    ASSERT_EQ(Put(first)->status, 200);
    ASSERT_EQ(editor->Client().Post("/api/save")->status, 200);
    Json other = mine;
    other["framesPerSecond"] = 15;
    ASSERT_EQ(second.Client().Put("/api/show", other.dump(), "application/json")->status, 200);
    // The file now holds the first editor's save, while the second one last read the version
    // before it, so its save must be refused.
    EXPECT_EQ(second.Client().Post("/api/save")->status, 409);
    EXPECT_EQ(Json::parse(ReadText(description)), first);
    // A save that leaves the bytes as they were is no change.
    ASSERT_EQ(editor->Client().Post("/api/save")->status, 200);
    ASSERT_EQ(editor->Client().Post("/api/save")->status, 200);
}

// Killed at any moment of a save, the editor leaves no temporary file
// beside the description once it starts again (a temporary has a name
// only for the moment before it is renamed into place), and the file is
// whole, old or new.
TEST_F(ShowtoolEdit, AKillDuringASaveLeavesNoTemporaries)
{
    constexpr int kRuns = 30;
    // Lists the names that start as the editor's temporaries do, the foreign file among them, so
    // the expected list is that one name and not an empty list.
    const auto temporaries = [this] {
        std::vector<std::string> left;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.path())) {
            if (entry.path().filename().string().rfind(".showtool-", 0) == 0) {
                left.push_back(entry.path().filename().string());
            }
        }
        return left;
    };
    // Someone else's file of that start stays.
    WriteText(folder / ".showtool-notes.txt", "mine");
    // One start more than there are kills: the last pass only checks what the kill before it left
    // behind, then leaves the loop.
    for (int run = 0; run <= kRuns; ++run) {
        // The checks come right after the start, so the leftovers of the killed editor must be
        // gone by the time the new one has printed its address.
        EditorProcess& process = Start();
        EXPECT_EQ(temporaries(), std::vector<std::string>{".showtool-notes.txt"}) << "run " << run;
        // No description is put in this test, so the old and the new file mean the same, and one
        // comparison covers both outcomes.
        EXPECT_EQ(Json::parse(ReadText(description)), original) << "run " << run;
        if (run == kRuns) {
            break;
        }
        // A raw connection sends the request and returns without waiting for an answer, which is
        // what lets the kill fall into the save.
        RawConnection connection(process.Port());
        ASSERT_TRUE(connection.Send("POST /api/save HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(process.Port()) +
                                    "\r\nX-Showtool-Token: " + process.Token() + "\r\nContent-Length: 0\r\n\r\n"));
        // The delay grows by half a millisecond a run, from none in run 0 to 14.5 ms in run 29, so
        // that the kills hit different moments.
        usleep(static_cast<useconds_t>(500 * run));
        // 128 plus the signal's number, 137 here, is the usual way to report death by a signal.
        EXPECT_EQ(process.Stop(SIGKILL), 128 + SIGKILL);
    }
}

// Photos only from the description's own folder: in a replaced description
// and in the file the editor starts on.
TEST_F(ShowtoolEdit, RefusesPhotosOutsideTheDescriptionsFolder)
{
    TempFolder elsewhere;
    fs::copy_file(kPhotos + "/hopper.jpg", elsewhere / "outside.jpg");
    // The link lies in the folder but leads out of it, so judging by the name alone would let it
    // through.
    fs::create_symlink(elsewhere / "outside.jpg", folder / "photos/link.jpg");
    fs::create_directory(folder / "inner");
    fs::copy_file(kPhotos + "/hopper.jpg", folder / "inner/inside.jpg");
    // A link that stays within the folder must go on working, so links cannot simply be refused.
    fs::create_symlink(folder / "inner/inside.jpg", folder / "photos/inner-link.jpg");
    const std::string outside = elsewhere / "outside.jpg";
    // The same outside photo reached by way of "..", so relative and absolute names are both
    // tried.
    const std::string relativeOut = fs::relative(outside, folder.path()).string();
    Start();
    struct Case {
        std::string file;
        bool refused;
    };
    // What counts is where a name ends up. One row climbs out of the folder and comes back in by
    // the folder's own name, and one is an absolute path to a photo inside; both are accepted.
    const Case cases[] = {
        {relativeOut, true},
        {outside, true},
        {"photos/link.jpg", true},
        {"photos/../../" + fs::path(folder.path()).filename().string() + "/photos/hopper.jpg", false},
        {"photos/inner-link.jpg", false},
        {folder / "inner/inside.jpg", false},
    };
    for (const Case& c : cases) {
        Json named = original;
        named["images"][1]["file"] = c.file;
        const httplib::Result put = Put(named);
        ASSERT_TRUE(put) << c.file;
        EXPECT_EQ(put->status, c.refused ? 400 : 200) << c.file << ": " << put->body;
        if (c.refused) {
            const Json answer = Json::parse(put->body);
            EXPECT_EQ(answer.value("path", ""), "/images/1/file");
            EXPECT_NE(answer.value("error", "").find("only from the description's folder"), std::string::npos);
        }
    }

    // The file on the disk names one: the editor starts, and what needs the
    // show is refused with the reason until the description is replaced.
    editor->Stop(SIGTERM);
    Json named = original;
    named["images"][0]["file"] = outside;
    WriteText(description, named.dump());
    Start();
    EXPECT_EQ(GetShow(), named);
    // A frame, a picture and the playlist each need the show itself, while the description as text
    // could be fetched just above.
    for (const char* path : {"/api/frame?entry=0&width=64&height=48", "/api/picture?slot=1", "/api/playlist"}) {
        const httplib::Result got = editor->Client().Get(path);
        ASSERT_TRUE(got) << path;
        EXPECT_EQ(got->status, 400) << path;
        EXPECT_NE(got->body.find("only from the description's folder"), std::string::npos) << path;
    }
    // The editor must recover without a new start as soon as it gets a description it accepts.
    ASSERT_EQ(Put(original)->status, 200);
    EXPECT_EQ(editor->Client().Get("/api/picture?slot=1")->status, 200);
}

TEST_F(ShowtoolEdit, ListsTheFoldersPhotosAndServesTheirThumbnails)
{
    // Sets up what the list must leave out: a photo in a hidden folder, a hidden photo, a text
    // file and a folder reached through a link. The photo with a capital extension, two levels
    // down, must be in it.
    fs::create_directories(folder / "trip/.hidden");
    fs::create_directory(folder / "trip/deeper");
    fs::copy_file(kPhotos + "/hopper.jpg", folder / "trip/deeper/Hopper.JPG");
    fs::copy_file(kPhotos + "/hopper.jpg", folder / "trip/.hidden/secret.jpg");
    fs::copy_file(kPhotos + "/hopper.jpg", folder / "trip/.dot.jpg");
    WriteText(folder / "trip/notes.txt", "no photo");
    TempFolder elsewhere;
    fs::copy_file(kPhotos + "/aero1.jpg", elsewhere / "far.jpg");
    fs::create_directory_symlink(elsewhere.path(), folder / "linked");
    Start();
    const httplib::Result listed = editor->Client().Get("/api/photos");
    ASSERT_TRUE(listed && listed->status == 200);
    EXPECT_EQ(Json::parse(listed->body),
              Json::parse(R"({"photos": ["photos/astronaut.jpg", "photos/hopper.jpg", "trip/deeper/Hopper.JPG"]})"));

    // hopper.jpg is 256 x 300: its thumbnail keeps the shape, 160 high.
    const httplib::Result thumbnail = editor->Client().Get("/api/thumbnail?file=trip/deeper/Hopper.JPG");
    ASSERT_TRUE(thumbnail && thumbnail->status == 200);
    const Pixels pixels = DecodePng(thumbnail->body);
    // Scaled to 160 high, the width is 256 * 160 / 300 = 136.5, which becomes 137.
    EXPECT_EQ(pixels.width, 137u);
    EXPECT_EQ(pixels.height, 160u);

    // The thumbnail of a photo the image table shows leaves the table's
    // picture whole, however often it is asked for.
    for (int32_t time = 0; time < 3; ++time) {
        const httplib::Result shown = editor->Client().Get("/api/thumbnail?file=photos/hopper.jpg");
        ASSERT_TRUE(shown && shown->status == 200);
    }
    const httplib::Result picture = editor->Client().Get("/api/picture?slot=2");
    ASSERT_TRUE(picture && picture->status == 200);
    EXPECT_EQ(DecodePng(picture->body).width, 256u);
    EXPECT_EQ(DecodePng(picture->body).height, 300u);

    // Three names for one photo outside: through the linked folder, by its absolute path, and by
    // climbing out with "..".
    for (const std::string& file : {std::string("linked/far.jpg"), std::string(elsewhere / "far.jpg"),
                                    std::string("../") + fs::path(elsewhere.path()).filename().string() + "/far.jpg"}) {
        const httplib::Result refused = editor->Client().Get("/api/thumbnail?file=" + file);
        ASSERT_TRUE(refused) << file;
        EXPECT_EQ(refused->status, 400) << file;
        EXPECT_NE(refused->body.find("only from the description's folder"), std::string::npos) << refused->body;
    }
    // Without a file in the query there is nothing to look up, which is a bad request.
    EXPECT_EQ(editor->Client().Get("/api/thumbnail")->status, 400);
}

TEST_F(ShowtoolEdit, RefusesABodyOverFourMegabytes)
{
    Start();
    Json huge = original;
    // 5 * 1024 * 1024 = 5242880 characters, above the limit of 4194304 bytes before the rest of
    // the description is counted.
    huge["showCaption"]["text"] = std::string(5 * 1024 * 1024, 'x');
    const httplib::Result put = Put(huge);
    ASSERT_TRUE(put);
    EXPECT_EQ(put->status, 413);
    EXPECT_EQ(GetShow(), original);
}

// Numbers in the query: plain decimal only, within the show and the size limits.
TEST_F(ShowtoolEdit, RefusesBadNumbersWithAReason)
{
    Start();
    struct Case {
        std::string path;
        int status;
    };
    // Two kinds of refusal are told apart. Text that is not a plain decimal number, or a picture
    // side outside 1 to 4096, is 400. A readable number that names no entry, slot or step is 404,
    // such as slot 3 of two. Twenty nines fit no 64-bit integer and so count as unreadable. Step 1
    // exists but is a pan and zoom, hence 400 for its mesh. Face coordinates are whole numbers
    // from 0 to 10000, x and y together.
    const Case cases[] = {
        {"/api/frame?entry=0&width=64&height=48", 200},
        {"/api/frame?entry=abc&width=64&height=48", 400},
        {"/api/frame?entry=1e1&width=64&height=48", 400},
        {"/api/frame?entry=0x1&width=64&height=48", 400},
        {"/api/frame?entry=+1&width=64&height=48", 400},
        {"/api/frame?entry=1%20&width=64&height=48", 400},
        {"/api/frame?entry=&width=64&height=48", 400},
        {"/api/frame?width=64&height=48", 400},
        {"/api/frame?entry=-1&width=64&height=48", 404},
        {"/api/frame?entry=99999&width=64&height=48", 404},
        {"/api/frame?entry=99999999999999999999&width=64&height=48", 400},
        {"/api/frame?entry=0&width=0&height=48", 400},
        {"/api/frame?entry=0&width=4097&height=48", 400},
        {"/api/frame?entry=0&width=64&height=-48", 400},
        {"/api/frame?entry=0&width=64&height=4096", 200},
        {"/api/picture?slot=0", 400},
        {"/api/picture?slot=3", 404},
        {"/api/picture?slot=one", 400},
        {"/api/mesh?step=2", 404},
        {"/api/mesh?step=1", 400},
        {"/api/mesh?step=x", 400},
        {"/api/suggest?step=-1", 404},
        {"/api/suggest?step=1", 400},
        {"/api/suggest?step=0&faceAX=5000", 400},
        {"/api/suggest?step=0&faceAX=5000&faceAY=10001", 400},
        {"/api/suggest?step=0&faceBX=0.5&faceBY=5000", 400},
        {"/api/suggest?step=0&faceAX=5000&faceAY=2000&faceBX=0&faceBY=10000", 200},
        {"/api/nothing", 404},
    };
    for (const Case& c : cases) {
        const httplib::Result got = editor->Client().Get(c.path);
        ASSERT_TRUE(got) << c.path;
        EXPECT_EQ(got->status, c.status) << c.path << ": " << got->body;
        // Refusals are JSON with a reason that is not empty, for an unknown path as well.
        if (c.status != 200) {
            EXPECT_FALSE(Json::parse(got->body).value("error", "").empty()) << c.path;
        }
    }
}

// SIGTERM, SIGINT and SIGHUP end the editor with status 0; changes not
// saved are named.
TEST_F(ShowtoolEdit, EndsCleanlyOnASignalNamingUnsavedChanges)
{
    // Each signal is tried twice, on an editor without changes, which must end silently, and on
    // one with a change that was never saved.
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        Start();
        EXPECT_EQ(editor->Stop(signal), 0);
        EXPECT_EQ(editor->Err(), "");
        // A new process is needed, since the one before has just ended.
        Start();
        Json moved = original;
        moved["steps"][0]["points"][0]["a"] = {0.31, 0.3};
        ASSERT_EQ(Put(moved)->status, 200);
        EXPECT_EQ(editor->Stop(signal), 0);
        EXPECT_EQ(editor->Err(), "showtool edit: unsaved changes to " + description + " were not written\n");
        // Ending must not save on the user's behalf: the file still holds the first description.
        EXPECT_EQ(Json::parse(ReadText(description)), original);
    }
}

// Requests no browser sends: each gets an answer (a refusal with its
// reason where the bytes are not UTF-8), and the editor goes on answering,
// its unsaved changes intact, and ends without a word from the sanitizers.
TEST_F(ShowtoolEdit, NoMalformedRequestEndsTheEditor)
{
    EditorProcess& process = Start();
    Json moved = original;
    moved["steps"][0]["points"][0]["a"] = {0.32, 0.3};
    ASSERT_EQ(Put(moved)->status, 200);
    // Has a valid host and token, so a refusal is about the fault under test. It ends after a
    // header line and not after the blank one, so that a case can add headers of its own; closing
    // the connection marks the end of the answer.
    const std::string head = "Host: 127.0.0.1:" + std::to_string(process.Port()) +
                             "\r\nX-Showtool-Token: " + process.Token() + "\r\nConnection: close\r\n";
    // The length is computed from the body, so these requests are well framed and only their
    // contents are at fault.
    const auto put = [&head](const std::string& body) {
        return "PUT /api/show HTTP/1.1\r\n" + head + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
               body;
    };
    struct Case {
        const char* name;
        std::string request;
        int status;
        const char* reason;  // a part of the error's text; "" for any
    };
    // The bytes of a rejected path come back escaped as text, since JSON cannot carry them raw.
    // The case with no request line gives its length, 3 + 4 = 7, because a string built from the
    // literal alone would end at the leading NUL. The body over the limit has 4194305 bytes, one
    // too many. A header line without a colon is passed over, so that request succeeds.
    const Case cases[] = {
        {"path not UTF-8", "GET /nothing%C3 HTTP/1.1\r\n" + head + "\r\n", 400, "path is not UTF-8: /nothing\\xC3"},
        {"raw byte in the path", "GET /api/show\xFF HTTP/1.1\r\n" + head + "\r\n", 400, "not UTF-8"},
        {"overlong form in the path", "GET /%C0%AF HTTP/1.1\r\n" + head + "\r\n", 400, "not UTF-8"},
        {"surrogate in the path", "GET /%ED%A0%80 HTTP/1.1\r\n" + head + "\r\n", 400, "not UTF-8"},
        {"query value not UTF-8", "GET /api/frame?entry=%C3&width=1&height=1 HTTP/1.1\r\n" + head + "\r\n", 400,
         "query is not UTF-8: entry=\\xC3"},
        {"query name not UTF-8", "GET /api/show?%FF=1 HTTP/1.1\r\n" + head + "\r\n", 400, "query is not UTF-8"},
        {"NUL in the query", "GET /api/picture?slot=1%00 HTTP/1.1\r\n" + head + "\r\n", 400, "slot"},
        {"body not UTF-8", put("{\"canvasWidth\": \"\xC3\"}"), 400, "not valid JSON"},
        {"key not UTF-8", put("{\"\xFF\xFE\": 1}"), 400, "not valid JSON"},
        {"lone surrogate escaped", put(R"({"showCaption": {"text": "\udc00"}})"), 400, "not valid JSON"},
        {"no request line", std::string("\x00\x01\x02\r\n\r\n", 7), 400, ""},
        {"header without a colon", "GET /api/show HTTP/1.1\r\n" + head + "nonsense\r\n\r\n", 200, ""},
        {"negative length", "PUT /api/show HTTP/1.1\r\n" + head + "Content-Length: -1\r\n\r\n", 400,
         "Content-Length must be a whole number"},
        {"endless length", "PUT /api/show HTTP/1.1\r\n" + head + "Content-Length: 99999999999999999999\r\n\r\n", 400,
         "Content-Length must be a whole number"},
        {"length over the limit", put(std::string(4194305, ' ')), 413, "larger than"},
        {"bad chunk", "PUT /api/show HTTP/1.1\r\n" + head + "Transfer-Encoding: chunked\r\n\r\nzz\r\n", 400, ""},
        {"path of 100000 bytes", "GET /" + std::string(100000, 'a') + " HTTP/1.1\r\n" + head + "\r\n", 414, ""},
    };
    for (const Case& c : cases) {
        RawConnection connection(process.Port());
        ASSERT_TRUE(connection.Open()) << c.name;
        // The result is not checked: the editor may refuse and close before it has taken the whole
        // request, as with a body that is too long. The answer decides.
        connection.Send(c.request);
        const std::string answer = connection.Receive(2000);
        EXPECT_EQ(AnswerStatus(answer), c.status) << c.name << ": " << answer.substr(0, 200);
        const size_t body = answer.find("\r\n\r\n");
        // Parsing without exceptions turns a body that is no JSON into a discarded value. That is
        // no object, so the error text below stays empty.
        const Json refusal = Json::parse(body == std::string::npos ? "" : answer.substr(body + 4), nullptr, false);
        if (c.status >= 400) {
            const std::string error = refusal.is_object() ? refusal.value("error", "") : "";
            // An empty reason is found in every text, so those rows check the status alone.
            EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << answer;
        }
        // A good request after each bad one shows that the editor still runs and has kept its
        // unsaved change. It stops at once, so the name printed is that of the request that did
        // the harm.
        ASSERT_EQ(GetShow(), moved) << "after " << c.name;
    }
    EXPECT_EQ(editor->Stop(SIGTERM), 0);
    EXPECT_EQ(editor->Err(), "showtool edit: unsaved changes to " + description + " were not written\n");
}

// Slow and idle clients of another local user keep the editor neither from
// answering nor from ending: that user gets a few connections at most, a
// request that does not arrive in time is cut off however slowly it
// drips in, and SIGTERM ends the editor while the connections stay.
TEST_F(ShowtoolEdit, SlowAndIdleClientsCannotStopTheEditor)
{
    // Only root may change to another user, so elsewhere the test is skipped and not failed.
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to act as another local user";
    }
    EditorProcess& process = Start();
    // More connections than one user may keep: of 40 opened, 16 stay and 40 - 16 = 24 must be
    // closed by the editor.
    constexpr int kHeld = 40;
    constexpr int kKeptPerUser = 16;
    // Carries one byte from the child to the test: how many of its connections were closed.
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    // The child leaves through _exit, so it runs neither the fixture's clean-up nor the rest of
    // the test program, both of which it has as copies.
    const pid_t other = fork();
    if (other == 0) {
        // User nobody: connections with a head begun and never ended; after
        // a while, how many the editor closed.
        close(report[0]);
        // The group has to be changed first; once the user is nobody, the process may no longer
        // change it.
        if (setgid(65534) != 0 || setuid(65534) != 0) {
            _exit(1);
        }
        // Owning the connections here keeps their sockets open until the child ends.
        std::vector<std::unique_ptr<RawConnection>> held;
        for (int i = 0; i < kHeld; ++i) {
            held.push_back(std::make_unique<RawConnection>(process.Port()));
            held.back()->Send("GET /api/show HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Sl");
        }
        // Gives the editor two seconds to accept the connections and close those above the limit
        // before they are counted.
        usleep(2000000);
        // The count is 40 at most, so it fits the single byte that is sent.
        char closed = 0;
        for (const auto& connection : held) {
            closed = static_cast<char>(closed + (connection->ClosedWithin(0) ? 1 : 0));
        }
        if (write(report[1], &closed, 1) != 1) {
            _exit(1);
        }
        // Keeps the remaining connections open until the child is killed, so the editor has to
        // work and to end in spite of them.
        pause();
        _exit(0);
    }
    // The test must give up its own writing end. If the child ended early, the read below would
    // otherwise wait for ever instead of seeing the end of the pipe.
    close(report[1]);
    // The other user's program goes with the test, however it ends.
    struct KillAtEnd {
        pid_t pid;
        // Runs also when a failed assertion leaves the test early. The wait after the kill
        // collects the child, so no dead process is left behind.
        ~KillAtEnd()
        {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    } killAtEnd{other};
    char closed = 0;
    // Blocks until the child has counted, so the checks below run while its connections are in
    // place.
    ASSERT_EQ(read(report[0], &closed, 1), 1);
    close(report[0]);
    EXPECT_EQ(closed, kHeld - kKeptPerUser);
    httplib::Client client = process.BareClient();
    // Bounds the wait, so an editor held up by the other connections fails the test instead of
    // hanging it.
    client.set_read_timeout(5, 0);
    client.set_default_headers({{"X-Showtool-Token", process.Token()}});
    const httplib::Result answered = client.Get("/api/show");
    ASSERT_TRUE(answered) << "no answer while another user's connections stay";
    EXPECT_EQ(answered->status, 200);

    // A head and a body sent a byte a second: cut off in time.
    RawConnection head(process.Port());
    RawConnection body(process.Port());
    // Announces 1000 bytes of body, of which at most 20 can arrive in the loop below, so the
    // request never becomes complete.
    ASSERT_TRUE(body.Send("PUT /api/show HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(process.Port()) +
                          "\r\nX-Showtool-Token: " + process.Token() + "\r\nContent-Length: 1000\r\n\r\n"));
    // Lacks the blank line that would end a head, so the request stays unfinished however much of
    // it is sent.
    const std::string drip = "GET /api/show HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Showtool-Token: " + process.Token();
    bool headOpen = true;
    bool bodyOpen = true;
    // One byte to each connection a second, for 20 seconds at most. The limit has to be on the
    // whole request, since a limit on the pause between bytes would not be reached.
    for (size_t second = 0; second < 20 && (headOpen || bodyOpen); ++second) {
        usleep(1000000);
        // The order of the terms matters: once the connection is known to be closed, nothing more
        // is sent on it.
        headOpen = headOpen && head.Send(drip.substr(second % drip.size(), 1)) && !head.ClosedWithin(0);
        bodyOpen = bodyOpen && body.Send(" ") && !body.ClosedWithin(0);
    }
    EXPECT_FALSE(headOpen) << "a head sent a byte a second was never cut off";
    EXPECT_FALSE(bodyOpen) << "a body sent a byte a second was never cut off";

    // The other user's connections are still held here, as the child is killed only when the
    // test's scope ends.
    EXPECT_EQ(editor->Stop(SIGTERM, 5000), 0) << "SIGTERM did not end the editor while connections stayed";
}

// The largest memory the process has taken so far, in bytes.
size_t PeakMemory(pid_t pid)
{
    std::istringstream status(ReadText("/proc/" + std::to_string(pid) + "/status"));
    // The line reads like "VmHWM: 1234 kB". Six characters are cut off, the conversion skips the
    // blanks and stops at the unit, and kilobytes times 1024 give bytes: 1234 becomes 1263616.
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stoull(line.substr(6)) * 1024;
        }
    }
    // Reached when the process is gone or the line is missing.
    return 0;
}

// A photo of one colour, as a PNG.
void WritePlainPng(const std::string& path, uint32_t width, uint32_t height, uint8_t shade)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGB;
    // Widened before the multiplication, so the size is not computed in 32 bits.
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3, shade);
    // A failure returns from this helper only; the calling test goes on.
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr)) << path;
}

// The editor's memory: photos tried one after another are not kept, and a
// photo named in many slots is held once.
TEST_F(ShowtoolEdit, HoldsEachPhotoOnceAndOnlyWhileNamed)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the address sanitizer holds freed memory back";
#endif
    constexpr uint32_t kWidth = 2000;
    constexpr uint32_t kHeight = 1500;
    // 2000 * 1500 * 3 = 9000000 bytes for one decoded photo. Ten of them kept would take 90 MB and
    // sixty copies 540 MB, both far above the 36 MB allowed below.
    constexpr size_t kPhotoBytes = size_t(kWidth) * kHeight * 3;
    constexpr int kTried = 10;
    for (int i = 0; i < kTried; ++i) {
        WritePlainPng(folder / ("photos/tried-" + std::to_string(i) + ".png"), kWidth, kHeight,
                      static_cast<uint8_t>(20 * i));
    }
    EditorProcess& process = Start();
    struct Case {
        const char* name;
        std::vector<Json> descriptions;  // put one after the other
    };
    std::vector<Json> tried;
    for (int i = 0; i < kTried; ++i) {
        Json description = original;
        description["images"][1]["file"] = "photos/tried-" + std::to_string(i) + ".png";
        tried.push_back(description);
    }
    Json slots = original;
    // Sixty slots naming one file are added to the sample's two, so holding the photo once a slot
    // would show at once.
    for (int slot = 0; slot < 60; ++slot) {
        slots["images"].push_back({{"file", "photos/tried-0.png"}});
    }
    const Case cases[] = {
        {"photos tried one after another", tried},
        {"one photo in 60 slots", {tried[0], slots}},
    };
    for (const Case& c : cases) {
        // Puts the first description before measuring, so the cost of one large photo is already
        // in the starting value and only growth beyond it counts.
        ASSERT_EQ(Put(c.descriptions.front())->status, 200) << c.name;
        const size_t before = PeakMemory(process.Pid());
        for (const Json& description : c.descriptions) {
            const httplib::Result put = Put(description);
            ASSERT_TRUE(put && put->status == 200) << c.name << ": " << (put ? put->body : "no answer");
        }
        // The peak never falls while the process lives, so the difference cannot be negative.
        const size_t grown = PeakMemory(process.Pid()) - before;
        // Four photos' worth leaves room for the old and the new photo being held at the same time
        // during a replacement, and for working memory.
        EXPECT_LT(grown, 4 * kPhotoBytes) << c.name << ": the peak grew by " << grown / 1000000 << " MB";
    }
}

// In a folder whose name is not UTF-8, refusals name it escaped and a save
// says where it wrote.
TEST_F(ShowtoolEdit, WorksInAFolderWhoseNameIsNotUtf8)
{
    // The byte E9 is a letter in Latin-1. In UTF-8 it would have to be followed by further bytes,
    // so alone at the end of the name it is invalid.
    const std::string latin = folder / "caf\xE9";
    fs::create_directory(latin);
    fs::copy(folder / "photos", latin + "/photos");
    const std::string inLatin = latin + "/show.json";
    WriteText(inLatin, original.dump(2) + "\n");
    // Started by hand, since Start opens the fixture's own description and not the copy in this
    // folder.
    editor = std::make_unique<EditorProcess>(inLatin);
    ASSERT_TRUE(editor->Started()) << editor->FirstLine();
    Json missing = original;
    missing["images"][1]["file"] = "photos/missing.jpg";
    const httplib::Result refused = Put(missing);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 400);
    // What is looked for is a backslash, an x and two digits as text, since JSON cannot carry the
    // raw byte.
    EXPECT_NE(Json::parse(refused->body).value("error", "").find("caf\\xE9"), std::string::npos) << refused->body;
    Json moved = original;
    moved["canvasWidth"] = 320;
    ASSERT_EQ(Put(moved)->status, 200);
    const httplib::Result saved = editor->Client().Post("/api/save");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->status, 200) << saved->body;
    EXPECT_EQ(Json::parse(saved->body).value("saved", ""), folder / "caf\\xE9/show.json");
    // The name is escaped in the answer only; the file must have been written to the folder with
    // the raw byte in its name.
    EXPECT_EQ(Json::parse(ReadText(inLatin)), moved);
    EXPECT_EQ(editor->Stop(SIGTERM), 0);
    EXPECT_EQ(editor->Err(), "");
}

}  // namespace
