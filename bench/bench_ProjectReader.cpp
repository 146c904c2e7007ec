// Reading and writing project text, in lines per second. Reading runs a mixed text (list
// blocks, comments, one-line commands no receiver knows) through the dispatcher at 20,000,
// 200,000 and 2 million lines, so that the fitted complexity shows whether it grows linearly
// (goal: 2 million lines per second at 2 million lines); opening reads the same text from a
// file as the program opens a project (read, checked, every line dispatched), 10,000 and
// 1,000,000 lines in turn, plain and gzip, and prints the ratio of the two times (100 when the
// cost follows the size); writing builds the sections of a 200,000-line list and saves them
// through the checked temporary file.
#include <benchmark/benchmark.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "CORE/clsClassProvider.h"
#include "CORE/clsConfItem.h"
#include "CORE/clsUseGZ.h"
#include "FILEIO/clsProjectReader.h"
#include "clsMain.h"

namespace {

std::string MakeProjectText(long lines)
{
    std::string text;
    text.reserve((size_t)lines * 24);
    long n = 0;
    char buf[64];
    while (n < lines) {
        text += "-- section\n";
        text += "Skip\n";
        text += "TimeCtrl::SetFrameCurrent::12\n";
        text += "ConfItemList::Begin::MainConfList\n";
        n += 4;
        for (int i = 0; i < 1000 && n < lines - 1; i++, n++) {
            std::snprintf(buf, sizeof buf, "Key%d=value %ld\n", i % 8, n);
            text += buf;
        }
        text += "ConfItemList::End\n";
        n++;
    }
    return text;
}

struct Fixture {
    Fixture()
    {
        ClassProvider_cls::CreateSingleton();
        mItems.resize(8);
        for (int i = 0; i < 8; i++)
            mMain.mCConfList.Add(&mItems[(size_t)i], wxString::Format("Key%d=", i), "x", "");
    }
    ~Fixture() { ClassProvider_cls::DeleteSingleton(); }
    Main_cls mMain;
    std::vector<ConfItemSTR_cls> mItems;
};

void BM_ReadProject(benchmark::State& state)
{
    Fixture fixture;
    const std::string text = MakeProjectText(state.range(0));
    ProjectReader_cls* reader = ClassProvider_cls::GetPCProjectReader();
    for (auto _ : state) {
        // The reader takes the buffer over; its copy is made outside the timed part.
        state.PauseTiming();
        unsigned char* buffer = new unsigned char[text.size() + 1];
        std::memcpy(buffer, text.c_str(), text.size() + 1);
        state.ResumeTiming();
        benchmark::DoNotOptimize(reader->ReadProject(buffer, false));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
    state.counters["lines"] = (double)state.range(0);
}
BENCHMARK(BM_ReadProject)
    ->Arg(20000)
    ->Arg(200000)
    ->Arg(2000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Seconds to open the file as the program opens a project.
double OpenSeconds(ProjectReader_cls* reader, const wxString& path)
{
    const auto start = std::chrono::steady_clock::now();
    unsigned char* text = reader->GetPBuffer(path);
    if (!text || !ProjectReader_cls::HasProjectLine(text) || !reader->ReadProject(text, false)) return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_OpenProjectLines(benchmark::State& state)
{
    const bool gz = state.range(0) != 0;
    Fixture fixture;
    ProjectReader_cls* reader = ClassProvider_cls::GetPCProjectReader();
    char dir[] = "/tmp/hvbench-XXXXXX";
    if (!mkdtemp(dir)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    wxString paths[2];
    const long lines[2] = {10000, 1000000};
    for (int k = 0; k < 2; k++) {
        paths[k] = wxString::Format("%s/p%ld.hvp%s", dir, lines[k], gz ? ".gz" : "");
        const std::string text = MakeProjectText(lines[k]);
        if (gz) {
            std::string copy = text;
            if (!UseGZ_cls::SaveMemoryToGZ(paths[k], &copy[0], (long long)copy.size())) state.SkipWithError("write failed");
        } else if (!ProjectReader_cls::WriteStrToFile(paths[k], wxString(text))) {
            state.SkipWithError("write failed");
        }
    }
    // The two sizes take turns, the small one ten times a round so that its time is not lost in
    // the clock's grain; medians of the rounds.
    std::vector<double> small, large;
    for (auto _ : state) {
        double s = 0;
        for (int i = 0; i < 10; i++) s += OpenSeconds(reader, paths[0]) / 10;
        const double l = OpenSeconds(reader, paths[1]);
        if (s <= 0 || l <= 0) state.SkipWithError("open failed");
        small.push_back(s);
        large.push_back(l);
    }
    for (const wxString& p : paths) std::remove(p.fn_str());
    std::remove(dir);
    if (small.empty()) return;
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double s = median(small), l = median(large);
    state.counters["ms_10k"] = s * 1e3;
    state.counters["ms_1M"] = l * 1e3;
    state.counters["ratio"] = l / s;
    std::printf("open %s: 1,000,000 lines take %.0f times as long as 10,000 (%.1f ms against %.2f ms; 100 when the "
                "cost follows the size)\n",
                gz ? "gzip" : "plain", l / s, l * 1e3, s * 1e3);
}
BENCHMARK(BM_OpenProjectLines)->Arg(0)->Arg(1)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_WriteProject(benchmark::State& state)
{
    const long lines = state.range(0);
    ClassProvider_cls::CreateSingleton();
    {
        Main_cls main;
        std::vector<ConfItemSTR_cls> items((size_t)lines - 2);
        for (size_t i = 0; i < items.size(); i++)
            main.mCConfList.Add(&items[i], wxString::Format("Key%zu=", i),
                                wxString::Format("value %zu", i), "");
        ProjectReader_cls* reader = ClassProvider_cls::GetPCProjectReader();
        char dir[] = "/tmp/hvbench-XXXXXX";
        if (!mkdtemp(dir)) {
            state.SkipWithError("no temporary folder");
        } else {
            const wxString path = wxString(dir) + "/bench.hvp";
            for (auto _ : state) {
                if (!ProjectReader_cls::WriteStrToFile(path, reader->GetStrProject()))
                    state.SkipWithError("write failed");
            }
            std::remove(path.fn_str());
            std::remove(dir);
        }
        state.SetItemsProcessed(state.iterations() * lines);
    }
    ClassProvider_cls::DeleteSingleton();
}
BENCHMARK(BM_WriteProject)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    wxInitializer init;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
