// Helpers of the particle reader tests: layouts, the arrays a snapshot would give a reader,
// and particle files written plain or gzip-compressed.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "SIMDATA/READTHREAD/clsParticleReadBase.h"
#include "SIMDATA/clsParticleFormat.h"
#include "support/TestUtil.h"

namespace hvtest {

struct Layout {
    std::vector<const char*> header = DefaultHeader();
    std::vector<const char*> body;  // empty: the default list of the type
    int type = 1;                   // 1 binary, 0 text
    int direction = 0;              // 0 horizontal, 1 vertical
    bool sort = false;
    bool dupli = false;

    static std::vector<const char*> DefaultHeader()
    {
        std::vector<const char*> h;
        h.push_back("ParticleNumber");
        h.push_back("Time");
        return h;
    }
};

inline ParticleFormatClone_cls* MakeClone(const Layout& l)
{
    ParticleFormat_cls format(nullptr, "P");
    format.mCDataType.SetBodyFromData(l.type);
    format.mCArrayDirection.SetBodyFromData(l.direction);
    format.mCPreSortByID.SetBodyFromData(l.sort ? 1 : 0);
    format.mCRemoveDupli.SetBodyFromData(l.dupli ? 1 : 0);
    format.mAstrHeader.Clear();
    for (const char* t : l.header) format.mAstrHeader.Add(t);
    if (!l.body.empty()) {
        wxArrayString& list = l.type == 1 ? format.mAstrBodyBinary : format.mAstrBodyAscii;
        list.Clear();
        for (const char* t : l.body) list.Add(t);
    }
    ParticleFormatClone_cls* clone = new ParticleFormatClone_cls;
    clone->CloneFromFormat(format, false);
    return clone;
}

// The per-particle arrays a snapshot makes for its layout, with the snapshot's initial values.
struct Arrays {
    std::vector<float> xyz, vel, size, v0, v1, v2;
    std::vector<unsigned char> type;
    std::vector<int> id;
    std::vector<long long> id64;

    void Make(ParticleFormatClone_cls* clone, int type01, long long n)
    {
        bool f[9];
        if (type01 == 1) clone->GetInfoBinary(&f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &f[6], &f[7], &f[8]);
        else clone->GetInfoAscii(&f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &f[6], &f[7], &f[8]);
        xyz.assign((size_t)(3 * n), 0.0f);
        if (f[0]) vel.assign((size_t)(3 * n), 0.0f);
        if (f[1]) type.assign((size_t)n, 0);
        if (f[2]) size.assign((size_t)n, 1.0f);
        if (f[3]) {
            id.resize((size_t)n);
            for (long long i = 0; i < n; i++) id[(size_t)i] = (int)i;
        }
        if (f[4]) {
            id64.resize((size_t)n);
            for (long long i = 0; i < n; i++) id64[(size_t)i] = i;
        }
        if (f[6]) v0.assign((size_t)n, 0.0f);
        if (f[7]) v1.assign((size_t)n, 0.0f);
        if (f[8]) v2.assign((size_t)n, 0.0f);
    }
    template <class T>
    static T* P(std::vector<T>& v) { return v.empty() ? nullptr : v.data(); }
    void Wire(ParticleReadBase_cls& r)
    {
        r.mpXYZ = P(xyz);
        r.mpVXVYVZ = P(vel);
        r.mpType = P(type);
        r.mpSize = P(size);
        r.mpID = P(id);
        r.mpIDLongLong = P(id64);
        r.mpValue0 = P(v0);
        r.mpValue1 = P(v1);
        r.mpValue2 = P(v2);
    }
};

// Runs a reader of type R over the file for n particles (trueN in the file) on this thread.
template <class R>
struct ReadRun {
    Arrays a;
    R reader;
    ReadRun(const Layout& l, const std::string& path, long long n, long long trueN = -1)
    {
        ParticleFormatClone_cls* clone = MakeClone(l);
        a.Make(clone, l.type, n);
        a.Wire(reader);
        reader.mnParticle = (int)n;
        reader.mnParticleTrue = trueN < 0 ? n : trueN;
        reader.mstrFile = wxString::FromUTF8(path.c_str());
        reader.mpFormat = clone;
        reader.DummyEntry();
    }
};

inline void WriteGZ(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    const std::string packed = GzipBytes(bytes);
    out.write(packed.data(), (std::streamsize)packed.size());
}

template <class T>
void Put(std::string& out, T value)
{
    char b[sizeof(T)];
    std::memcpy(b, &value, sizeof(T));
    out.append(b, sizeof(T));
}

// A file in the default binary layout: count and time, then x y z (i, 1, 2), type (i % 5) and
// size (0.5) per particle. A header count of -1 leaves the count to the file's size.
inline std::string DefaultBinary(int n, int headerCount = -1, float time = 0.25f)
{
    std::string s;
    Put<int>(s, headerCount);
    Put<float>(s, time);
    for (int i = 0; i < n; i++) {
        for (float v : {(float)i, 1.0f, 2.0f}) Put<float>(s, v);
        Put<int>(s, i % 5);
        Put<float>(s, 0.5f);
    }
    return s;
}

}  // namespace hvtest
