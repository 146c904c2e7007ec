/*
 * Builds 300 two-member groups with eight keys each, records on one thread what four time
 * schedules should return, then runs those schedules on four threads at once over the same groups
 * and compares value by value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "PARAMETER/ParamTestKeys.h"
#include "PARAMETER/clsParamGroup.h"

// Threads evaluating the same groups at once (each with its own record of evaluations, all
// sharing the groups' remembered keys and places) get what one thread alone gets.
TEST(ParamGroupEval, ThreadsEvaluatingTheSameGroupsAgreeWithOneThread)
{
    const int count = 300, steps = 40;
    wxArrayString names;
    names.Add("x");
    names.Add("y");
    std::vector<std::unique_ptr<ParamGroup_cls>> groups;
    for (int i = 0; i < count; i++) {
        groups.push_back(std::make_unique<ParamGroup_cls>("G", names));
        for (int m = 0; m < 2; m++) {
            std::vector<std::vector<double>> keys;
            // Key k of member m in group i sits at time k/7 with value (i*5+k*3+m)%11 and type 1
            // or 2 alternating with k+i; for i=0, m=1 the first two keys are {0, 1, 1, 1} and
            // {1/7, 4, 2, 1}.
            for (int k = 0; k < 8; k++) keys.push_back({k / 7.0, (double)((i * 5 + k * 3 + m) % 11), (double)(1 + (k + i) % 2), 1});
            hvtest::SetKeys(groups.back()->mVCParameter[(size_t)m], keys);
        }
    }
    // Each thread walks its own times, wrapped into [0,1): thread 3 at step 30 gives 0.013*30*4 =
    // 1.56, so 0.56.
    auto time = [](int thread, int step) { return std::fmod(0.013 * step * (thread + 1), 1.0); };
    const int threads = 4;
    // The reference runs in the same per-thread order before any worker starts, so only
    // concurrency can make got differ from it.
    std::vector<std::vector<double>> expected((size_t)threads);
    std::vector<double> v;
    for (int t = 0; t < threads; t++) {
        for (int s = 0; s < steps; s++) {
            for (auto& g : groups) {
                g->GetVInterpolatedValue(time(t, s), true, nullptr, false, v);
                expected[(size_t)t].insert(expected[(size_t)t].end(), v.begin(), v.end());
            }
        }
    }
    std::vector<std::vector<double>> got((size_t)threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; t++) {
        // Only t is copied; each worker appends to its own got slot, and got was sized beforehand
        // so the outer vector never reallocates.
        workers.emplace_back([&, t] {
            std::vector<double> values;
            for (int s = 0; s < steps; s++) {
                for (auto& g : groups) {
                    g->GetVInterpolatedValue(time(t, s), true, nullptr, false, values);
                    got[(size_t)t].insert(got[(size_t)t].end(), values.begin(), values.end());
                }
            }
        });
    }
    // Every worker must finish before the comparison reads got.
    for (std::thread& w : workers) w.join();
    for (int t = 0; t < threads; t++) EXPECT_EQ(got[(size_t)t], expected[(size_t)t]) << "thread " << t;
}
