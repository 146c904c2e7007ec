#include "CORE/clsNoticeBatch.h"

#include <algorithm>

thread_local int NoticeBatch_cls::msDepth = 0;
thread_local std::vector<std::pair<const void*, std::function<void()>>> NoticeBatch_cls::msJobs;

NoticeBatch_cls::~NoticeBatch_cls()
{
    if (--msDepth > 0) return;
    // A job may hold new ones (they run at once now) or make another owner forget its own.
    while (!msJobs.empty()) {
        std::function<void()> job = std::move(msJobs.front().second);
        msJobs.erase(msJobs.begin());
        job();
    }
}

void NoticeBatch_cls::AtEnd(const void* key, std::function<void()> job)
{
    if (msDepth <= 0) {
        job();
        return;
    }
    for (const auto& held : msJobs)
        if (held.first == key) return;
    msJobs.emplace_back(key, std::move(job));
}

void NoticeBatch_cls::Forget(const void* key)
{
    msJobs.erase(std::remove_if(msJobs.begin(), msJobs.end(), [key](const auto& held) { return held.first == key; }),
                 msJobs.end());
}
