// Reads a show of about 300 MB of images and compares the read with plain
// sequential reads of the same file: through a small reused buffer, and into
// one fresh buffer of the file's size (which pays for new memory as the show
// does). Reports peak resident memory next to the payload size. Usage: read_show_bench [FILE] (default: a file in /tmp
// that is generated on first use).

#include "show/payload_writer.h"
#include "show/show_file_reader.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kImages = 25;
constexpr int kWidth = 4000;
constexpr int kHeight = 1000;

void Generate(const char* path)
{
    Show show;
    show.canvasWidth = 800;
    show.canvasHeight = 600;
    show.stepCount = 1;
    show.steps[0] = std::make_unique<MorphStep>();
    show.imageCount = kImages + 1;
    for (int slot = 1; slot <= kImages; ++slot) {
        show.images[slot] = std::make_unique<Raster>(kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y) {
            uint8_t* row = show.images[slot]->StoredRow(y);
            for (int i = 0; i < show.images[slot]->stride; ++i) {
                row[i] = static_cast<uint8_t>(i * 7 + y + slot);
            }
        }
    }
    const std::vector<uint8_t> bytes = WritePayload(show, nullptr, 21);
    FILE* f = std::fopen(path, "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

double PlainRead(const char* path)
{
    const auto start = std::chrono::steady_clock::now();
    FILE* f = std::fopen(path, "rb");
    std::vector<char> buffer(1 << 20);
    while (std::fread(buffer.data(), 1, buffer.size(), f) == buffer.size()) {
    }
    std::fclose(f);
    return Seconds(std::chrono::steady_clock::now() - start);
}

// The same bytes, in the same chunks, into one fresh buffer of the file's size.
double PlainReadIntoFreshMemory(const char* path, size_t size)
{
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<char[]> buffer(new char[size]);
    FILE* f = std::fopen(path, "rb");
    constexpr size_t kChunk = 1 << 20;
    for (size_t at = 0; at < size; at += kChunk) {
        std::fread(buffer.get() + at, 1, std::min(kChunk, size - at), f);
    }
    std::fclose(f);
    return Seconds(std::chrono::steady_clock::now() - start);
}

double ShowRead(const char* path)
{
    const auto start = std::chrono::steady_clock::now();
    Show show;
    PayloadReader stream;
    stream.Open(path);
    if (!ShowFileReader().ReadShow(stream, show, nullptr)) {
        std::fprintf(stderr, "%s: refused\n", path);
        std::exit(1);
    }
    return Seconds(std::chrono::steady_clock::now() - start);
}

// Peak resident memory in bytes of a child process that only reads the show.
long PeakMemoryOfRead(const char* path)
{
    const pid_t child = fork();
    if (child == 0) {
        ShowRead(path);
        _exit(0);
    }
    int status = 0;
    struct rusage usage {};
    wait4(child, &status, 0, &usage);
    return usage.ru_maxrss * 1024L;
}

}  // namespace

int main(int argc, char** argv)
{
    const char* path = argc > 1 ? argv[1] : "/tmp/read_show_bench.payload";
    struct stat info {};
    if (stat(path, &info) != 0) {
        std::printf("generating %s ...\n", path);
        Generate(path);
        stat(path, &info);
    }
    const double megabytes = static_cast<double>(info.st_size) / 1e6;
    PlainRead(path);  // warm the page cache
    std::vector<double> plain;
    std::vector<double> fresh;
    std::vector<double> reader;
    for (int i = 0; i < 7; ++i) {
        plain.push_back(PlainRead(path));
        fresh.push_back(PlainReadIntoFreshMemory(path, static_cast<size_t>(info.st_size)));
        reader.push_back(ShowRead(path));
    }
    const double bestPlain = *std::min_element(plain.begin(), plain.end());
    const double bestFresh = *std::min_element(fresh.begin(), fresh.end());
    const double bestReader = *std::min_element(reader.begin(), reader.end());
    const long peak = PeakMemoryOfRead(path);
    std::printf("payload            %8.1f MB\n", megabytes);
    std::printf("plain read         %8.0f MB/s\n", megabytes / bestPlain);
    std::printf("plain, fresh memory%8.0f MB/s   (%.2f of plain)\n", megabytes / bestFresh, bestPlain / bestFresh);
    std::printf("show reader        %8.0f MB/s   (%.2f of plain, %.2f of plain into fresh memory)\n",
                megabytes / bestReader, bestPlain / bestReader, bestFresh / bestReader);
    std::printf("peak memory        %8.1f MB     (%.2f of payload)\n", peak / 1e6,
                static_cast<double>(peak) / static_cast<double>(info.st_size));
    return 0;
}
