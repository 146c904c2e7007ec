// What a 4 KB page fault costs on this machine: fresh anonymous memory written once per page
// (each write faults a page in, the system zeroing it) against the same pages written again.
// Where a fault costs microseconds rather than a fraction of one (some virtual machines), a
// read into new arrays costs more in faults than in copying, and the figures of the benches
// that make new buffers per read (bench_ParticleRead, bench_DF3, marching cubes into a new
// extractor) move with it. Also the same memory offered for huge pages first, as the program's
// large buffers are. Prints the median and range over the rounds, and the load.
#include <sys/mman.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const size_t GPage = 4096;

double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Touch {
    double first;   // µs per page, first write
    double second;  // µs per page, written again
};

// One round: map, write one byte per page twice, unmap.
Touch Round(size_t bytes, int advice)
{
    char* p = (char*)mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) {
        std::perror("mmap");
        std::exit(1);
    }
    madvise(p, bytes, advice);
    const size_t pages = bytes / GPage;
    const double t0 = Now();
    for (size_t i = 0; i < bytes; i += GPage) ((volatile char*)p)[i] = 1;
    const double t1 = Now();
    for (size_t i = 0; i < bytes; i += GPage) ((volatile char*)p)[i] = 2;
    const double t2 = Now();
    munmap(p, bytes);
    return {(t1 - t0) / pages * 1e6, (t2 - t1) / pages * 1e6};
}

void Report(const char* what, std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    std::printf("%-44s median %8.3f us a page (range %.3f-%.3f)\n", what, v[v.size() / 2], v.front(), v.back());
}

double Load()
{
    double load = -1;
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1) load = -1;
        std::fclose(f);
    }
    return load;
}

}  // namespace

int main(int argc, char** argv)
{
    size_t mb = 64;
    int rounds = 9;
    for (int i = 1; i < argc; i++) {
        if (!std::strncmp(argv[i], "--mb=", 5)) mb = (size_t)std::max(1, std::atoi(argv[i] + 5));
        else if (!std::strncmp(argv[i], "--rounds=", 9)) rounds = std::max(1, std::atoi(argv[i] + 9));
        else {
            std::printf("usage: %s [--mb=64] [--rounds=9]\n", argv[0]);
            return 2;
        }
    }
    std::printf("load %.2f; %zu MB a round, %d rounds\n", Load(), mb, rounds);
    std::vector<double> first, again, huge;
    for (int r = 0; r < rounds; r++) {
        const Touch plain = Round(mb << 20, MADV_NOHUGEPAGE);
        first.push_back(plain.first);
        again.push_back(plain.second);
        huge.push_back(Round(mb << 20, MADV_HUGEPAGE).first);
    }
    Report("4 KB pages, first write (a fault each)", first);
    Report("4 KB pages, written again (no fault)", again);
    Report("offered for huge pages, first write", huge);
    std::printf("load %.2f\n", Load());
    return 0;
}
