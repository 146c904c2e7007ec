// The particle modifiers of one frame of 10 million particles: a boolean (sphere), a filter by
// distance and the size by dependency (on x, through a colour curve), on 1 worker and on the
// 4 workers the executors use for such a frame; prints the speed-up.
#include <benchmark/benchmark.h>
#include <wx/arrstr.h>
#include <wx/init.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "BenchRatio.h"
#include "MODIFIER/clsModifyParticleSize.h"
#include "MODIFIER/clsParticleBoolean.h"
#include "MODIFIER/clsParticleFiltering.h"
#include "MODIFIER/clsParticleJobs.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/clsViewerClone.h"
#include "SCENEOBJ/clsAttributeClone.h"
#include "SIMDATA/clsParticleForRender.h"

namespace {

const long long GN = 10000000;
const double GIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The frame, the modifiers' snapshots and a viewer snapshot with one colour curve.
struct Setup {
    ParticleForRender_cls frame;
    std::vector<float> key;
    AttributeClone_cls boolean, filter, size;
    ViewerClone_cls viewer;

    Setup()
    {
        const bool values[3] = {false, false, false};
        frame.Allocate(GN, false, true, true, true, false, values);
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> d(-1.0f, 1.0f);
        key.resize((size_t)GN);
        for (long long i = 0; i < GN; i++) {
            for (int k = 0; k < 3; k++) frame.mpXYZ[i][k] = d(rng);
            frame.mpSize[i] = 1.0f;
            frame.mpType[i] = 0;
            // Minus the distance from a camera at z = 5, as the depth step leaves it.
            const float* p = frame.mpXYZ[i];
            key[(size_t)i] = -std::sqrt(p[0] * p[0] + p[1] * p[1] + (p[2] - 5) * (p[2] - 5));
        }
        ParticleBoolean_cls b("Cut", "Cloud");
        b.mCBooleanShape.SetBodyFromData(1);
        b.GetPCParamGroup("Radius")->SetInitValue(0.9, 0, 0, 0);
        b.Clone(boolean);
        ParticleFiltering_cls f("Near", "Cloud");
        f.mCIndexType.SetBodyFromData(2);
        f.mCFilteringType.SetBodyFromData(3);
        f.mCDistanceType.SetBodyFromData(0);
        f.GetPCParamGroup("Distance")->SetInitValue(4.5, 0, 0, 0);
        f.Clone(filter);
        ModifyParticleSize_cls s("Size", "Cloud");
        s.mCDependType.SetBodyFromData(6);
        s.mCChannelType.SetBodyFromData(4);
        s.Clone(size);
        auto* curve = new AttributeClone_cls;
        curve->mCAttributeName.SetBodyFromData("ColorCurve_cls");
        curve->mCItemName.SetBodyFromData("Curve");
        wxArrayString rgba, range;
        for (const char* c : {"R", "G", "B", "A"}) rgba.Add(c);
        range.Add("min");
        range.Add("max");
        curve->mVCParamGroup.emplace_back("Curve", rgba);
        curve->mVCParamGroup.back().SetInitValue(0.5, 0.7, 0.2, 1.0);
        curve->mVCParamGroup.emplace_back("Range", range);
        curve->mVCParamGroup.back().SetInitValue(-1.0, 1.0, 0, 0);
        viewer.mvpAttribClone.push_back(curve);
    }
    // The state the modifiers start from: all shown, multipliers 1, pairs of the depth step.
    void Reset()
    {
        std::fill(frame.mpAlpha.Get(), frame.mpAlpha.Get() + GN, 1.0f);
        std::fill(frame.mpSizeMod.Get(), frame.mpSizeMod.Get() + GN, 1.0f);
        for (long long i = 0; i < GN; i++) {
            frame.mpSortIndex[i].mIndex = (int)i;
            frame.mpSortIndex[i].mfKey = key[(size_t)i];
        }
    }
};

Setup* GSetup = nullptr;

// The executors on the given number of workers (0: as many as they choose, 4 for 10 million).
void RunModifiers(benchmark::State& state, int workers)
{
    Setup& s = *GSetup;
    ParticleJobs_cls::msWorkers = workers;
    for (auto _ : state) {
        state.PauseTiming();
        s.Reset();
        state.ResumeTiming();
        ParticleBooleanExec_cls(&s.boolean, 0.0, GIdentity, GIdentity, nullptr)
            .CheckBoolean(s.frame.mpAlpha, s.frame.mpXYZ, GN, false);
        ParticleFilteringExec_cls(&s.filter, 0.0).CheckFiltering(s.frame.mpAlpha, s.frame.mpSortIndex, &s.frame);
        ModifyParticleSizeExec_cls(&s.size).Execute(&s.viewer, &s.frame, 0.0, 0.0, false);
        benchmark::DoNotOptimize(s.frame.mpSizeMod);
    }
    ParticleJobs_cls::msWorkers = 0;
}

// The workers take blocks of the frame as they free up.
void BM_Modifiers4(benchmark::State& state)
{
    RunModifiers(state, 0);
}

// The same blocks, all on the calling thread.
void BM_Modifiers1(benchmark::State& state)
{
    RunModifiers(state, 1);
}

}  // namespace

// Five frames of each side, one per repetition, interleaved in random order (see main).
BENCHMARK(BM_Modifiers1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);
BENCHMARK(BM_Modifiers4)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);

int main(int argc, char** argv)
{
    wxInitializer init;
    std::vector<char*> args = hvbench::Interleaved(argc, argv);
    benchmark::Initialize(&argc, argv);
    Setup setup;
    GSetup = &setup;
    hvbench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    hvbench::PrintRatio(reporter,
                        "Particle boolean, distance filter and size by dependency, one frame of 10 million particles "
                        "on 4 workers (goal 3x)",
                        "BM_Modifiers4", "BM_Modifiers1", "1 worker");
    // The speed-up against what the machine gives 4 threads in this run.
    if (reporter.Median("BM_Modifiers4") > 0) {
        hvbench::PrintAgainstProbe("Particle modifiers on 4 workers against 1",
                                   reporter.Median("BM_Modifiers1") / reporter.Median("BM_Modifiers4"), 4,
                                   hvbench::ProbeSpeedup(4));
        double load[1] = {-1.0};
        if (getloadavg(load, 1) == 1) std::printf("load (1-minute average) %.2f\n", load[0]);
    }
    std::printf("fair: both sides run the same executors over the same blocks of the same frame (1 worker on the "
                "calling thread, 4 on the pool's parked threads), reset before every timed frame; their frames run "
                "interleaved in random order in one process and the medians are compared\n");
    benchmark::Shutdown();
    return 0;
}
