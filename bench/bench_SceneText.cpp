// Reading the scene part of a project, in lines per second, for 1,000 and 10,000 objects: a
// quarter of the objects hang below another one, every object has its full properties block,
// and a few foreign list blocks follow the scene, as in a saved project. Equal rates at both
// sizes mean the reading grows linearly with the number of objects.
#include <benchmark/benchmark.h>
#include <wx/init.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "CORE/clsClassProvider.h"
#include "FILEIO/clsProjectReader.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "clsMain.h"

namespace {

struct Services {
    Services() { ClassProvider_cls::CreateSingleton(); }
    ~Services() { ClassProvider_cls::DeleteSingleton(); }
    Main_cls mMain;
};

void ReadText(const std::string& text)
{
    unsigned char* buf = new unsigned char[text.size() + 1];  // the reader frees it
    std::memcpy(buf, text.c_str(), text.size() + 1);
    ClassProvider_cls::GetPCProjectReader()->ReadProject(buf, false);
}

// The scene text of n objects, as the writer produces it.
std::string MakeSceneText(long n)
{
    std::string build;
    for (long i = 0; i < n; i++) {
        build += "SceneObjCtrl::New::Primitive_cls::Box::O" + std::to_string(i) + "\n";
        if (i % 4 == 3) build += "SceneObjCtrl::SetToChild::O" + std::to_string(i) + "::To::O" + std::to_string(i - 1) + "\n";
    }
    ReadText(build);
    wxString text;
    ClassProvider_cls::GetPCSceneObjCtrl()->Serialize(text);
    for (int i = 0; i < 8; i++) text << "ConfItemList::Begin::Other" << i << "\nA=1\nConfItemList::End\n";
    ClassProvider_cls::GetPCSceneObjCtrl()->Clear();
    return std::string(text.utf8_str());
}

void BM_ReadScene(benchmark::State& state)
{
    Services services;
    const std::string text = MakeSceneText(state.range(0));
    const long lines = (long)std::count(text.begin(), text.end(), '\n');
    for (auto _ : state) {
        ReadText(text);
        state.PauseTiming();
        ClassProvider_cls::GetPCSceneObjCtrl()->Clear();
        state.ResumeTiming();
    }
    state.counters["lines"] = (double)lines;
    state.counters["lines/s"] = benchmark::Counter((double)lines * (double)state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadScene)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    wxInitializer init;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
