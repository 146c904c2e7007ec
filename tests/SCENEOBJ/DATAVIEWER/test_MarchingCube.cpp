// Marching cubes: the case tables, the edge fraction, extraction of whole volumes (culled
// blocks, periodic upper faces, row and layer skipping against a plain count of every cube,
// closed and outward surfaces, welding), the worker throttle and its inline fallback, the
// rebuild keys and the OBJ text.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include <wx/log.h>
#include <wx/utils.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "SCENEOBJ/DATAVIEWER/clsMCThread.h"
#include "SCENEOBJ/DATAVIEWER/clsMarchingCube.h"
#include "SCENEOBJ/DATAVIEWER/clsOptimizeThread.h"
#include "CORE/clsSaveFile.h"
#include "SIMDATA/clsVolumeFoRender.h"
#include "support/KilledWrites.h"
#include "support/TestUtil.h"

namespace {

// A render buffer of nx x ny x nz voxels from f(x, y, z) in [0, 1], 8 or 16 bits.
template <class F>
std::unique_ptr<VolumeFoRender_cls> MakeVolume(int nx, int ny, int nz, bool wide, F f)
{
    auto v = std::make_unique<VolumeFoRender_cls>();
    v->mNumX = nx;
    v->mNumY = ny;
    v->mNumZ = nz;
    const long long n = (long long)nx * ny * nz;
    if (wide) v->mpData_ushort = new unsigned short[(size_t)n];
    else v->mpData_uchar = new unsigned char[(size_t)n];
    for (int z = 0; z < nz; z++)
        for (int y = 0; y < ny; y++)
            for (int x = 0; x < nx; x++) {
                const double s = std::min(1.0, std::max(0.0, f(x, y, z)));
                const long long i = x + (long long)nx * (y + (long long)ny * z);
                if (wide) v->mpData_ushort[i] = (unsigned short)std::lround(s * 65535);
                else v->mpData_uchar[i] = (unsigned char)std::lround(s * 255);
            }
    v->mPrepareCounter = 1;
    v->mStrFileCurrent = "a.df3";
    return v;
}

// A ball of high values about the centre, falling to 0 at radius r voxels.
std::unique_ptr<VolumeFoRender_cls> Ball(int n, double r, bool wide)
{
    const double c = (n - 1) / 2.0;
    return MakeVolume(n, n, n, wide, [=](int x, int y, int z) {
        return 1.0 - std::sqrt((x - c) * (x - c) + (y - c) * (y - c) + (z - c) * (z - c)) / r;
    });
}

double Voxel(const VolumeFoRender_cls& v, long long i)
{
    return v.mpData_ushort ? v.mpData_ushort[i] : v.mpData_uchar[i];
}

// Triangles of every cube of the volume, per block, counted from the table with the periodic
// corner rule, independently of the traversal and of the blocks' culling.
std::vector<int> PlainCount(const VolumeFoRender_cls& v, float level)
{
    const int X = v.mNumX, Y = v.mNumY, Z = v.mNumZ;
    const float scaled = (v.mpData_ushort ? 65535.0f : 255.0f) * level;
    std::vector<int> perBlock(512, 0);
    for (int z = 0; z < Z; z++)
        for (int y = 0; y < Y; y++)
            for (int x = 0; x < X; x++) {
                int b = 0;
                // The block whose range holds the cube (ranges are i*N/8 .. (i+1)*N/8).
                for (int i = 0; i < 8; i++) {
                    int lo, hi;
                    MarchingCube_cls::GetBlockRange(X, i, lo, hi);
                    if (x >= lo && x < hi) b += i;
                    MarchingCube_cls::GetBlockRange(Y, i, lo, hi);
                    if (y >= lo && y < hi) b += 8 * i;
                    MarchingCube_cls::GetBlockRange(Z, i, lo, hi);
                    if (z >= lo && z < hi) b += 64 * i;
                }
                int index = 0;
                for (int c = 0; c < 8; c++) {
                    const int cx = (x + MCThread_cls::VOffset[c][0]) % X;
                    const int cy = (y + MCThread_cls::VOffset[c][1]) % Y;
                    const int cz = (z + MCThread_cls::VOffset[c][2]) % Z;
                    if (scaled >= (float)Voxel(v, cx + (long long)X * (cy + (long long)Y * cz))) index |= 1 << c;
                }
                const int* row = MCThread_cls::a2iTriangleConnectionTable[index];
                for (int t = 0; t < 15 && row[t] >= 0; t += 3) perBlock[(size_t)b]++;
            }
    return perBlock;
}

// The cube origins of [b, e) in the order of the walk: 1, 0, 3, 2, ..., an odd last one last.
std::vector<int> PairOrder(int b, int e)
{
    std::vector<int> order;
    const int n = e - b, last = (n % 2 == 0) ? e - 1 : e - 2;
    for (int i = b + 1; i <= last; i += 2) {
        order.push_back(i);
        order.push_back(i - 1);
    }
    if (n % 2 == 1) order.push_back(e - 1);
    return order;
}

// A triangle corner of the plain walk: where it lies and its normal.
struct PlainCorner {
    float p[3];
    float n[3];
};

// Every cube of every block (none culled: the whole volume), cube by cube in the walk's order,
// each corner computed from the cube it belongs to with the periodic corner rule, the edge
// fraction (from the edge's first corner to its second) and the gradient normal; per block.
std::vector<std::vector<PlainCorner>> PlainWalk(const VolumeFoRender_cls& v, float level)
{
    const int X = v.mNumX, Y = v.mNumY, Z = v.mNumZ;
    const bool wide = v.mpData_ushort != nullptr;
    const float scaled = (wide ? 65535.0f : 255.0f) * level;
    MCThread_cls probe(v.mpData_uchar, v.mpData_ushort, nullptr, nullptr, nullptr, nullptr, nullptr, 0);
    probe.SetParameters(X, Y, Z, 0, Z, 0, Y, 0, X, level);
    std::vector<std::vector<PlainCorner>> out(512);
    for (int b = 0; b < 512; b++) {
        int x0, x1, y0, y1, z0, z1;
        MarchingCube_cls::GetBlockRange(X, b % 8, x0, x1);
        MarchingCube_cls::GetBlockRange(Y, b / 8 % 8, y0, y1);
        MarchingCube_cls::GetBlockRange(Z, b / 64, z0, z1);
        for (int z = z0; z < z1; z++)
            for (int y : PairOrder(y0, y1))
                for (int x : PairOrder(x0, x1)) {
                    float value[8];
                    int index = 0;
                    for (int c = 0; c < 8; c++) {
                        const int cx = (x + MCThread_cls::VOffset[c][0]) % X;
                        const int cy = (y + MCThread_cls::VOffset[c][1]) % Y;
                        const int cz = (z + MCThread_cls::VOffset[c][2]) % Z;
                        value[c] = (float)Voxel(v, cx + (long long)X * (cy + (long long)Y * cz));
                        if (scaled >= value[c]) index |= 1 << c;
                    }
                    const int* row = MCThread_cls::a2iTriangleConnectionTable[index];
                    for (int t = 0; t < 15 && row[t] >= 0; t++) {
                        const int e = row[t];
                        const int a = MCThread_cls::a2iEdgeConnection[e][0], c = MCThread_cls::a2iEdgeConnection[e][1];
                        const float f = MCThread_cls::GetOffset(value[a], value[c], scaled);
                        float q[3];
                        for (int d = 0; d < 3; d++)
                            q[d] = (float)MCThread_cls::VOffset[a][d] + f * MCThread_cls::a2fEdgeDirection[e][d];
                        PlainCorner k;
                        k.p[0] = ((float)x + q[0]) / (float)X;
                        k.p[1] = ((float)y + q[1]) / (float)Y;
                        k.p[2] = ((float)z + q[2]) / (float)Z;
                        if (wide) probe.GetNormalPrecise2UShort(k.n, v.mpData_ushort, x, q[0], y, q[1], z, q[2]);
                        else probe.GetNormalPrecise2(k.n, v.mpData_uchar, x, q[0], y, q[1], z, q[2]);
                        out[(size_t)b].push_back(k);
                    }
                }
    }
    return out;
}

// One block welded: vertices, normals and three indices per triangle.
struct WeldedBlock {
    std::vector<float> v, n;
    std::vector<int> index;
};

// The weld of one block's corners (three per triangle, in triangle order): the corners sorted
// ascending by the key (x + y) + z, each compared with the vertex added last and merged into it
// when it lies strictly within 1e-7 of it on every axis, otherwise added with its normal. Equal
// keys may come in any order; they come in the order of tie(corner) (pairs compared as such).
WeldedBlock PlainWeld(const std::vector<PlainCorner>& corners, const std::function<std::pair<int, int>(size_t)>& tie)
{
    std::vector<size_t> order(corners.size());
    std::vector<float> key(corners.size());
    for (size_t k = 0; k < corners.size(); k++) {
        order[k] = k;
        key[k] = (corners[k].p[0] + corners[k].p[1]) + corners[k].p[2];
    }
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (key[a] != key[b]) return key[a] < key[b];
        return tie(a) < tie(b);
    });
    WeldedBlock w;
    w.index.assign(corners.size(), -1);
    const float eps = 1e-7f;
    for (size_t k : order) {
        const float* p = corners[k].p;
        const size_t m = w.v.size();
        if (m > 0) {
            const float* q = w.v.data() + m - 3;
            if (q[0] - eps < p[0] && p[0] < q[0] + eps && q[1] - eps < p[1] && p[1] < q[1] + eps &&
                q[2] - eps < p[2] && p[2] < q[2] + eps) {
                w.index[k] = (int)(m / 3) - 1;
                continue;
            }
        }
        w.v.insert(w.v.end(), p, p + 3);
        w.n.insert(w.n.end(), corners[k].n, corners[k].n + 3);
        w.index[k] = (int)(m / 3);
    }
    return w;
}

// Block b of a welded extraction against the plain weld of the plain walk's corners, equal keys
// taken in the order the extraction gave them: its vertex of the corner, the corner that is that
// vertex itself (position and normal) first.
WeldedBlock PlainWeldLike(const MarchingCube_cls& welded, int b, const std::vector<PlainCorner>& corners)
{
    return PlainWeld(corners, [&](size_t k) {
        const int w = welded.mpIndex[b][k];
        if (w < 0 || w >= welded.mNumVertexFloat[b] / 3) return std::make_pair(w, 1);
        const float* v = welded.mpVertex[b] + 3 * w;
        const float* n = welded.mpNormal[b] + 3 * w;
        const PlainCorner& c = corners[k];
        const bool own = c.p[0] == v[0] && c.p[1] == v[1] && c.p[2] == v[2] && c.n[0] == n[0] && c.n[1] == n[1] &&
                         c.n[2] == n[2];
        return std::make_pair(w, own ? 0 : 1);
    });
}

// The OBJ text of per-block vertices and indices: "v" lines of every block, then "f" lines
// numbered from 1 across the blocks.
std::string ObjText(const std::vector<std::vector<float>>& vertices, const std::vector<std::vector<int>>& indices)
{
    std::string text;
    char line[128];
    std::vector<long long> base(1, 1);
    for (const std::vector<float>& v : vertices) {
        for (size_t i = 0; i + 2 < v.size(); i += 3) {
            std::snprintf(line, sizeof line, "v %f %f %f\n", v[i], v[i + 1], v[i + 2]);
            text += line;
        }
        base.push_back(base.back() + (long long)(v.size() / 3));
    }
    for (size_t b = 0; b < indices.size(); b++)
        for (size_t t = 0; t + 2 < indices[b].size(); t += 3) {
            std::snprintf(line, sizeof line, "f %lld %lld %lld\n", indices[b][t] + base[b], indices[b][t + 1] + base[b],
                          indices[b][t + 2] + base[b]);
            text += line;
        }
    return text;
}

// Fields for the comparisons with the plain walk: smooth, noisy, a plane on grid values,
// empty, full, and sizes of 1 and 2 along an axis.
struct FieldCase {
    const char* name;
    int x, y, z;
    bool wide;
    std::function<double(int, int, int)> f;
    bool cut = true;  // whether the level cuts the field
};

std::vector<FieldCase> FieldCases()
{
    auto noise = [](int x, int y, int z) {
        unsigned h = (unsigned)(x * 73856093) ^ (unsigned)(y * 19349663) ^ (unsigned)(z * 83492791);
        h = h * 2654435761u;
        return (h >> 8 & 0xFFFF) / 65535.0;
    };
    auto ball = [](int n, double r) {
        const double c = (n - 1) / 2.0;
        return [=](int x, int y, int z) {
            return 1.0 - std::sqrt((x - c) * (x - c) + (y - c) * (y - c) + (z - c) * (z - c)) / r;
        };
    };
    return {
        {"ball 8-bit", 20, 20, 20, false, ball(20, 16.0)},
        {"ball 16-bit", 19, 21, 18, true, ball(19, 14.0)},
        {"noise 16-bit", 9, 13, 11, true, noise},
        // Voxels of layer z = 5 hold the level itself (128 of 255), those below less, above more.
        {"plane on grid values", 12, 10, 16, false,
         [](int, int, int z) { return z < 5 ? 0.0 : z == 5 ? 128.0 / 255.0 : 1.0; }},
        {"empty", 10, 10, 10, false, [](int, int, int) { return 0.0; }, false},
        {"full", 10, 10, 10, true, [](int, int, int) { return 1.0; }, false},
        {"one along x", 1, 7, 9, false, noise},
        {"two along y", 6, 2, 5, true, noise},
        {"one along z", 7, 5, 1, false, noise},
    };
}

const float kCaseLevel = 128.0f / 255.0f;

struct Tri {
    float p[3][3];
    float n[3][3];
};

std::vector<Tri> Triangles(const MarchingCube_cls& mc)
{
    std::vector<Tri> out;
    for (int b = 0; b < 512; b++)
        for (int t = 0; t < mc.mNumTriangle[b]; t++) {
            Tri tri;
            for (int k = 0; k < 3; k++) {
                const int i = mc.mpIndex[b][3 * t + k];
                for (int c = 0; c < 3; c++) {
                    tri.p[k][c] = mc.mpVertex[b][3 * i + c];
                    tri.n[k][c] = mc.mpNormal[b][3 * i + c];
                }
            }
            out.push_back(tri);
        }
    return out;
}

// A position on a grid fine enough to tell vertices apart and coarse enough to join the
// copies of one edge's vertex computed from two cubes.
std::tuple<long, long, long> Cell(const float* p)
{
    return {std::lround(p[0] * 1e5), std::lround(p[1] * 1e5), std::lround(p[2] * 1e5)};
}

// Test doubles: block extractions that count how many run at once, and that take their time.
class MCThreadProbed_cls : public MCThread_cls {
public:
    MCThreadProbed_cls(bool slow, std::atomic<int>* running, std::atomic<int>* most, const unsigned char* d,
                       const unsigned short* w, int* nf, int* nt, float** v, float** n, int** i, long long cap)
        : MCThread_cls(d, w, nf, nt, v, n, i, cap), mbSlow(slow), mpRunning(running), mpMost(most)
    {
    }

    // Extractions that entered so far; the first two of the slow kind wait for a third, so
    // that three run at once whenever the workers are there, however slow the machine.
    static std::atomic<int> msEntered;

    void Run() override
    {
        const int now = mpRunning->fetch_add(1) + 1;
        int seen = mpMost->load();
        while (now > seen && !mpMost->compare_exchange_weak(seen, now)) {
        }
        if (mbSlow && msEntered.fetch_add(1) < 2) hvtest::WaitUntil([] { return msEntered.load() >= 3; });
        MCThread_cls::Run();
        mpRunning->fetch_sub(1);
    }

private:
    bool mbSlow;
    std::atomic<int>* mpRunning;
    std::atomic<int>* mpMost;
};
std::atomic<int> MCThreadProbed_cls::msEntered{0};

class ProbedMarchingCube_cls : public MarchingCube_cls {
public:
    enum Kind { NORMAL, SLOW };
    explicit ProbedMarchingCube_cls(Kind kind) : mKind(kind) { MCThreadProbed_cls::msEntered = 0; }

    std::atomic<int> mCreated{0};
    std::atomic<int> mRunning{0};
    std::atomic<int> mMostRunning{0};

protected:
    MCThread_cls* NewMCThread(const unsigned char* d, const unsigned short* w, int b, long long cap) override
    {
        mCreated++;
        return new MCThreadProbed_cls(mKind == SLOW, &mRunning, &mMostRunning, d, w, &mNumVertexFloat[b],
                                      &mNumTriangle[b], &mpVertex[b], &mpNormal[b], &mpIndex[b], cap);
    }

private:
    Kind mKind;
};

}  // namespace

TEST(MarchingCubeTables, StandardNumberingAndEveryCaseCutsExactlyTheEdgesBetweenSides)
{
    const std::vector<std::vector<int>> rows = {{0, 8, 3, -1}, {0, 1, 9, -1}, {1, 8, 3, 9, 8, 1, -1}};
    for (size_t r = 0; r < rows.size(); r++)
        for (size_t k = 0; k < rows[r].size(); k++)
            EXPECT_EQ(rows[r][k], MCThread_cls::a2iTriangleConnectionTable[r + 1][k]) << "row " << r + 1;
    EXPECT_EQ(0x109, MCThread_cls::aiCubeEdgeFlags[1]);
    EXPECT_EQ(0x203, MCThread_cls::aiCubeEdgeFlags[2]);
    EXPECT_EQ(0x30A, MCThread_cls::aiCubeEdgeFlags[3]);
    EXPECT_EQ(-1, MCThread_cls::a2iTriangleConnectionTable[0][0]);
    EXPECT_EQ(-1, MCThread_cls::a2iTriangleConnectionTable[255][0]);

    for (int c = 0; c < 256; c++) {
        int cut = 0;
        for (int e = 0; e < 12; e++) {
            const int a = MCThread_cls::a2iEdgeConnection[e][0], b = MCThread_cls::a2iEdgeConnection[e][1];
            if (((c >> a) & 1) != ((c >> b) & 1)) cut |= 1 << e;
            // The direction leads from the first corner to the second.
            for (int k = 0; k < 3; k++)
                EXPECT_EQ(MCThread_cls::VOffset[b][k] - MCThread_cls::VOffset[a][k],
                          MCThread_cls::a2fEdgeDirection[e][k]);
        }
        EXPECT_EQ(cut, MCThread_cls::aiCubeEdgeFlags[c]) << "case " << c;
        int used = 0, t = 0;
        while (t < 16 && MCThread_cls::a2iTriangleConnectionTable[c][t] >= 0)
            used |= 1 << MCThread_cls::a2iTriangleConnectionTable[c][t++];
        EXPECT_EQ(cut, used) << "case " << c;
        EXPECT_EQ(0, t % 3) << "case " << c;
        EXPECT_LE(t, 15) << "case " << c;
    }
}

TEST(MarchingCubeTables, EdgeFraction)
{
    struct Case {
        float a, b, level, expected;
    } cases[] = {
        {100, 100, 100, 0.5f},  // equal values
        {0, 200, 50, 0.25f},    {200, 0, 50, 0.75f},
        {0, 200, 1, 0.02f},     // near the first corner: pulled to 2 %
        {0, 200, 199, 0.98f},   // near the second
        {10, 20, 10, 0.02f},    // on a corner
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.expected, MCThread_cls::GetOffset(c.a, c.b, c.level));
}

TEST(MarchingCube, LevelOutsideTheDataGivesNoTriangles)
{
    for (bool wide : {false, true}) {
        auto v = MakeVolume(16, 16, 16, wide, [](int x, int, int) { return 0.2 + 0.02 * x; });
        for (float level : {0.1f, 0.6f}) {
            MarchingCube_cls mc;
            mc.ConstructVertices(v.get(), level, false);
            EXPECT_EQ(0, mc.GetTotalTriangle()) << wide << " " << level;
        }
        MarchingCube_cls mc;
        mc.ConstructVertices(v.get(), 0.35f, false);
        EXPECT_GT(mc.GetTotalTriangle(), 0) << wide;
    }
    // Without voxels every block stays empty.
    VolumeFoRender_cls empty;
    MarchingCube_cls mc;
    mc.ConstructVertices(&empty, 0.5f, true);
    mc.ConstructVertices(nullptr, 0.5f, true);
    EXPECT_EQ(0, mc.GetTotalTriangle());
}

// The blocks' culling and the traversal skip blocks, rows and cubes they know to be empty: the
// extraction must find every triangle that a plain walk over every cube of the volume finds,
// block by block, for smooth fields (long empty runs) and noise (every cube cut), at sizes
// below and above the block count.
TEST(MarchingCube, SkippingFindsEveryTriangleOfAPlainWalk)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    struct Case {
        int x, y, z;
        bool noise, wide;
    } cases[] = {{24, 24, 24, false, false}, {23, 17, 30, false, true}, {9, 13, 11, true, false},
                 {5, 3, 2, true, true},      {1, 7, 9, true, false},    {40, 8, 3, false, false}};
    for (const Case& c : cases) {
        auto v = c.noise ? MakeVolume(c.x, c.y, c.z, c.wide, [&](int, int, int) { return unit(random); })
                         : MakeVolume(c.x, c.y, c.z, c.wide, [&](int x, int y, int z) {
                               return 0.5 + 0.45 * std::sin(0.5 * x) * std::cos(0.4 * y) * std::sin(0.3 * z + 1);
                           });
        MarchingCube_cls mc;
        mc.ConstructVertices(v.get(), 0.5f, false);
        const std::vector<int> expected = PlainCount(*v, 0.5f);
        int total = 0;
        for (int b = 0; b < 512; b++) {
            EXPECT_EQ(expected[(size_t)b], mc.mNumTriangle[b]) << c.x << "x" << c.y << "x" << c.z << " block " << b;
            total += expected[(size_t)b];
            // Unwelded: three vertices of its own per triangle, indices 0, 1, 2, ...
            EXPECT_EQ(9 * mc.mNumTriangle[b], mc.mNumVertexFloat[b]);
            for (int j = 0; j < 3 * mc.mNumTriangle[b]; j++) ASSERT_EQ(j, mc.mpIndex[b][j]);
        }
        EXPECT_GT(total, 0) << c.x << "x" << c.y << "x" << c.z;
    }
}

// A ball gives a closed surface (every edge shared by two triangles running opposite ways)
// whose winding and normals face outward, toward the lower values; welding keeps every
// triangle where it was and shares the vertices.
TEST(MarchingCube, BallIsClosedFacesOutwardAndSurvivesWelding)
{
    for (bool wide : {false, true}) {
        auto v = Ball(20, 16.0, wide);
        MarchingCube_cls plain, welded;
        plain.ConstructVertices(v.get(), 0.5f, false);
        welded.ConstructVertices(v.get(), 0.5f, true);
        const std::vector<Tri> a = Triangles(plain), b = Triangles(welded);
        ASSERT_GT(a.size(), 100u);
        ASSERT_EQ(a.size(), b.size());
        EXPECT_LT(welded.GetTotalVertex(), plain.GetTotalVertex() / 2);

        std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
        const float c = 9.5f / 20.0f;
        for (size_t t = 0; t < a.size(); t++) {
            for (int k = 0; k < 3; k++)
                for (int d = 0; d < 3; d++) ASSERT_NEAR(a[t].p[k][d], b[t].p[k][d], 1e-6);
            for (int k = 0; k < 3; k++) edges[{Cell(a[t].p[k]), Cell(a[t].p[(k + 1) % 3])}]++;
            const float* p = a[t].p[0];
            float u[3], w[3], n[3];
            for (int d = 0; d < 3; d++) {
                u[d] = a[t].p[1][d] - p[d];
                w[d] = a[t].p[2][d] - p[d];
            }
            n[0] = u[1] * w[2] - u[2] * w[1];
            n[1] = u[2] * w[0] - u[0] * w[2];
            n[2] = u[0] * w[1] - u[1] * w[0];
            const float out[3] = {p[0] - c, p[1] - c, p[2] - c};
            EXPECT_GT(n[0] * out[0] + n[1] * out[1] + n[2] * out[2], 0.0f) << "winding of triangle " << t;
            EXPECT_GT(a[t].n[0][0] * out[0] + a[t].n[0][1] * out[1] + a[t].n[0][2] * out[2], 0.0f) << t;
            EXPECT_NEAR(1.0, std::sqrt(a[t].n[0][0] * a[t].n[0][0] + a[t].n[0][1] * a[t].n[0][1] +
                                       a[t].n[0][2] * a[t].n[0][2]),
                        1e-5);
        }
        for (const auto& e : edges) {
            ASSERT_EQ(1, e.second) << "edge used twice the same way";
            ASSERT_EQ(1, edges.count({e.first.second, e.first.first})) << "open edge";
        }
    }
}

// Unwelded, the triangles, their order within each block and every corner's position and
// normal are those of a plain cube-by-cube walk, each corner computed by its own cube.
// Welded, each block is the plain weld of those corners: vertices in ascending key, a run of
// near neighbours merged into the first with its normal (equal keys in the block's order).
TEST(MarchingCube, BlocksAreThePlainWalkAndItsPlainWeld)
{
    for (const FieldCase& c : FieldCases()) {
        auto v = MakeVolume(c.x, c.y, c.z, c.wide, c.f);
        MarchingCube_cls plain, welded;
        plain.ConstructVertices(v.get(), kCaseLevel, false);
        welded.ConstructVertices(v.get(), kCaseLevel, true);
        const std::vector<std::vector<PlainCorner>> walk = PlainWalk(*v, kCaseLevel);
        EXPECT_EQ(c.cut, plain.GetTotalTriangle() > 0) << c.name;
        for (int b = 0; b < 512; b++) {
            const std::vector<PlainCorner>& expected = walk[(size_t)b];
            SCOPED_TRACE(std::string(c.name) + " block " + std::to_string(b));
            ASSERT_EQ(expected.size(), 3u * plain.mNumTriangle[b]);
            ASSERT_EQ(expected.size(), 3u * welded.mNumTriangle[b]);
            for (size_t k = 0; k < expected.size(); k++) {
                ASSERT_EQ((int)k, plain.mpIndex[b][k]);
                for (int d = 0; d < 3; d++) {
                    ASSERT_EQ(expected[k].p[d], plain.mpVertex[b][3 * k + d]) << "corner " << k;
                    ASSERT_EQ(expected[k].n[d], plain.mpNormal[b][3 * k + d]) << "corner " << k;
                }
            }
            if (expected.empty()) continue;
            const WeldedBlock w = PlainWeldLike(welded, b, expected);
            ASSERT_EQ(w.v.size(), (size_t)welded.mNumVertexFloat[b]);
            EXPECT_EQ(w.v, std::vector<float>(welded.mpVertex[b], welded.mpVertex[b] + w.v.size()));
            EXPECT_EQ(w.n, std::vector<float>(welded.mpNormal[b], welded.mpNormal[b] + w.n.size()));
            EXPECT_EQ(w.index, std::vector<int>(welded.mpIndex[b], welded.mpIndex[b] + expected.size()));
        }
    }
}

// The number of workers changes nothing, nor does an extraction that fills the arrays of the
// one before (another level, welding on and off) instead of new ones.
TEST(MarchingCube, OneOrFourWorkersAndRefilledArraysGiveTheSameResult)
{
    auto same = [](const MarchingCube_cls& a, const MarchingCube_cls& b, const std::string& what) {
        for (int k = 0; k < 512; k++) {
            ASSERT_EQ(a.mNumTriangle[k], b.mNumTriangle[k]) << what << " block " << k;
            ASSERT_EQ(a.mNumVertexFloat[k], b.mNumVertexFloat[k]) << what << " block " << k;
            if (a.mNumTriangle[k] == 0) {
                ASSERT_EQ(nullptr, b.mpVertex[k]) << what << " block " << k;
                continue;
            }
            for (int i = 0; i < a.mNumVertexFloat[k]; i++) {
                ASSERT_EQ(a.mpVertex[k][i], b.mpVertex[k][i]) << what;
                ASSERT_EQ(a.mpNormal[k][i], b.mpNormal[k][i]) << what;
            }
            for (int i = 0; i < 3 * a.mNumTriangle[k]; i++) ASSERT_EQ(a.mpIndex[k][i], b.mpIndex[k][i]) << what;
        }
    };
    auto v = MakeVolume(40, 36, 33, true, [](int x, int y, int z) {
        return 0.5 + 0.45 * std::sin(0.37 * x) * std::cos(0.29 * y) * std::sin(0.23 * z + 1);
    });
    MarchingCube_cls reused;
    const struct {
        float level;
        bool weld;
    } steps[] = {{0.5f, true}, {0.3f, false}, {0.7f, true}, {0.5f, false}, {0.05f, true}, {0.5f, true}};
    for (const auto& step : steps) {
        MarchingCube_cls one, four;
        one.mMaxWorker = 1;
        four.mMaxWorker = 4;
        one.ConstructVertices(v.get(), step.level, step.weld);
        four.ConstructVertices(v.get(), step.level, step.weld);
        reused.mMaxWorker = step.weld ? 4 : 1;
        reused.ConstructVertices(v.get(), step.level, step.weld);
        const std::string what = "level " + std::to_string(step.level) + (step.weld ? " welded" : "");
        same(one, four, what + ", one against four workers");
        same(one, reused, what + ", refilled arrays");
    }
}

// Block minima and maxima, scanned many voxels at a time, against a plain scan of each block's
// voxels and the layer above them (for the last block of an axis, the first layer, whose voxels
// its last cubes have as corners), for rows of odd lengths and values over the whole range of
// both voxel types.
TEST(MarchingCube, BlockMinimaAndMaximaEqualAPlainScan)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const struct {
        int x, y, z;
        bool wide;
    } cases[] = {{37, 21, 19, false}, {37, 21, 19, true}, {70, 9, 12, true}, {5, 3, 17, false}};
    for (const auto& c : cases) {
        auto v = MakeVolume(c.x, c.y, c.z, c.wide, [&](int, int, int) { return 0.05 + 0.9 * unit(random); });
        const long long n = (long long)c.x * c.y * c.z;
        if (c.wide) {
            v->mpData_ushort[n / 3] = 0;
            v->mpData_ushort[n / 2] = 65535;
        } else {
            v->mpData_uchar[n / 3] = 0;
            v->mpData_uchar[n / 2] = 255;
        }
        MarchingCube_cls mc;
        mc.ConstructVertices(v.get(), 0.5f, false);
        for (int b = 0; b < 512; b++) {
            const int bx = b % 8, by = b / 8 % 8, bz = b / 64;
            // Layers i*n/8 to (i+1)*n/8 inclusive; layer n, the last block's last, is layer 0.
            auto range = [](int size, int i, int& lo, int& hi) {
                lo = i * size / 8;
                hi = (i + 1) * size / 8 + 1;
            };
            int x0, x1, y0, y1, z0, z1;
            range(c.x, bx, x0, x1);
            range(c.y, by, y0, y1);
            range(c.z, bz, z0, z1);
            int lo = c.wide ? 65535 : 255, hi = 0;
            for (int z = z0; z < z1; z++)
                for (int y = y0; y < y1; y++)
                    for (int x = x0; x < x1; x++) {
                        const int value =
                            (int)Voxel(*v, x % c.x + (long long)c.x * (y % c.y + (long long)c.y * (z % c.z)));
                        lo = std::min(lo, value);
                        hi = std::max(hi, value);
                    }
            ASSERT_EQ(lo, mc.mMinValue[b]) << c.x << "x" << c.y << "x" << c.z << " " << c.wide << " block " << b;
            ASSERT_EQ(hi, mc.mMaxValue[b]) << c.x << "x" << c.y << "x" << c.z << " " << c.wide << " block " << b;
        }
    }
}

TEST(MarchingCube, WeldingTwoTrianglesSharingAnEdgeLeavesFourVertices)
{
    // Positions in the unit cube whose sums x + y + z differ, so that equal ones meet in the
    // sorted order.
    int numFloat = 18, numTriangle = 2;
    float* vertex = new float[18]{0, 0, 0, 0.5f, 0, 0, 0, 1, 0, 0.5f, 0, 0, 0.5f, 1, 0, 0, 1, 0};
    float* normal = new float[18]{0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 2, 0, 0, 2, 0, 0, 2};
    int* index = new int[6]{0, 1, 2, 3, 4, 5};
    std::atomic<bool> done{false};
    RangeJob_cls::Start(new OptimizeThread_cls(&numFloat, &numTriangle, &vertex, &normal, &index), &done);
    ASSERT_TRUE(hvtest::WaitUntil([&] { return done.load(); }));
    EXPECT_EQ(12, numFloat);
    EXPECT_EQ(2, numTriangle);
    // In ascending x + y + z.
    EXPECT_EQ(std::vector<float>(vertex, vertex + 12), (std::vector<float>{0, 0, 0, 0.5f, 0, 0, 0, 1, 0, 0.5f, 1, 0}));
    EXPECT_EQ(index[1], index[3]);  // (0.5, 0, 0)
    EXPECT_EQ(index[2], index[5]);  // (0, 1, 0)
    std::vector<int> used(index, index + 6);
    for (int i : used) ASSERT_TRUE(i >= 0 && i < 4);
    // A merged vertex keeps the normal of the first of its run.
    EXPECT_EQ(1.0f, normal[3 * index[3] + 2]);
    delete[] vertex;
    delete[] normal;
    delete[] index;
}

// The weld's order: ascending (x + y) + z in float, negative sums first, equal sums by index
// (whatever bytes of the keys differ).
TEST(MarchingCube, WeldOrderIsTheKeyThenTheIndex)
{
    const std::vector<float> v = {
        0.5f, 0.25f, 0.0f,    // 0.75
        -1.0f, 0.0f, 0.0f,    // -1
        0.25f, 0.5f, 0.0f,    // 0.75, after vertex 0
        1e-8f, 0.0f, 0.0f,    // just above 0
        0.0f, 0.0f, 0.0f,     // 0
        -0.5f, -0.25f, 0.0f,  // -0.75
        256.0f, 0.0f, 0.0f,   // far above, other high bytes
        0.75f, 0.0f, 0.0f,    // 0.75, after vertex 2
        1.0f, 1.0f, 1e-8f,    // (1 + 1) + 1e-8 rounds to 2
        2.0f, 0.0f, 0.0f,     // 2, after vertex 8
    };
    std::vector<ArrayAndIndex_cls> order, room;
    OptimizeThread_cls::SortByKey(v.data(), (int)v.size() / 3, order, room);
    std::vector<int> indices;
    for (const ArrayAndIndex_cls& r : order) indices.push_back(r.mIndex);
    EXPECT_EQ(indices, (std::vector<int>{1, 5, 4, 3, 0, 2, 7, 8, 9, 6}));
}

// The upper faces are periodic: the last layer forms cubes with the first, and the surface
// between them is found whether the last layer or the first is the one above the level.
TEST(MarchingCube, UpperFacesWrapToTheFirstLayer)
{
    for (int high : {15, 0}) {
        auto v = MakeVolume(16, 16, 16, false, [&](int, int, int z) { return z == high ? 0.9 : 0.1; });
        MarchingCube_cls mc;
        mc.ConstructVertices(v.get(), 0.5f, false);
        ASSERT_EQ(4 * 16 * 16, mc.GetTotalTriangle()) << "high layer " << high;
        int wrapped = 0;
        for (const Tri& t : Triangles(mc)) {
            for (int k = 0; k < 3; k++) EXPECT_LE(t.p[k][2], 1.0f);
            if (t.p[0][2] > 15.0f / 16.0f && t.p[1][2] > 15.0f / 16.0f && t.p[2][2] > 15.0f / 16.0f) wrapped++;
        }
        EXPECT_EQ(2 * 16 * 16, wrapped) << "high layer " << high;
    }
}

// A slab of high voxels against a lower face has a surface at its inner side and one in the
// wrapped layer, between the last layer and the first. That surface depends on its own cubes
// only: with a voxel far from it (inside the last block along the slab's axis, whose own voxels
// then cross the level) the surface is the slab's and the voxel's own, triangle for triangle,
// and with or without it the extraction is the plain walk over every cube of the volume.
TEST(MarchingCube, WrappedLayerDependsOnlyOnItsOwnCubes)
{
    const int n = 64;
    typedef std::array<float, 18> Key;
    auto sorted = [](const std::vector<Tri>& tris) {
        std::vector<Key> keys;
        for (const Tri& t : tris) {
            Key k;
            std::memcpy(k.data(), t.p, sizeof t.p);
            std::memcpy(k.data() + 9, t.n, sizeof t.n);
            keys.push_back(k);
        }
        std::sort(keys.begin(), keys.end());
        return keys;
    };
    // The extraction's triangles, block by block those of the plain walk.
    auto extract = [](VolumeFoRender_cls& v, std::vector<Tri>& tris) {
        MarchingCube_cls mc;
        mc.ConstructVertices(&v, 0.5f, false);
        const std::vector<std::vector<PlainCorner>> walk = PlainWalk(v, 0.5f);
        for (int b = 0; b < 512; b++) {
            ASSERT_EQ(walk[(size_t)b].size(), 3u * mc.mNumTriangle[b]) << "block " << b;
            for (size_t k = 0; k < walk[(size_t)b].size(); k++)
                for (int d = 0; d < 3; d++) {
                    ASSERT_EQ(walk[(size_t)b][k].p[d], mc.mpVertex[b][3 * k + d]) << "block " << b;
                    ASSERT_EQ(walk[(size_t)b][k].n[d], mc.mpNormal[b][3 * k + d]) << "block " << b;
                }
        }
        tris = Triangles(mc);
    };
    for (int axis = 0; axis < 3; axis++)
        for (bool wide : {false, true}) {
            const std::string what = std::string("slab at ") + "xyz"[axis] + " = 0, " + (wide ? "16" : "8") + "-bit";
            SCOPED_TRACE(what);
            // The far voxel: at 60 along the axis (the last block holds 56 to 63), off the middle on
            // the other two.
            auto far = [axis](int x, int y, int z) {
                const int p[3] = {x, y, z};
                return p[axis] == 60 && p[(axis + 1) % 3] == 20 && p[(axis + 2) % 3] == 37;
            };
            auto slab = [axis](int x, int y, int z) {
                const int p[3] = {x, y, z};
                return p[axis] < 4;
            };
            auto slabOnly =
                MakeVolume(n, n, n, wide, [&](int x, int y, int z) { return slab(x, y, z) ? 0.9 : 0.1; });
            auto farOnly =
                MakeVolume(n, n, n, wide, [&](int x, int y, int z) { return far(x, y, z) ? 0.9 : 0.1; });
            auto both = MakeVolume(n, n, n, wide, [&](int x, int y, int z) {
                return slab(x, y, z) || far(x, y, z) ? 0.9 : 0.1;
            });
            std::vector<Tri> slabTris, farTris, bothTris;
            extract(*slabOnly, slabTris);
            extract(*farOnly, farTris);
            extract(*both, bothTris);
            // The inner face and its copy in the wrapped layer, two triangles a cube.
            int wrapped = 0;
            for (const Tri& t : slabTris)
                wrapped += t.p[0][axis] > (n - 1.0f) / n && t.p[1][axis] > (n - 1.0f) / n &&
                           t.p[2][axis] > (n - 1.0f) / n;
            EXPECT_EQ(2 * n * n, wrapped);
            EXPECT_EQ(4 * n * n, (int)slabTris.size());
            EXPECT_EQ(8u, farTris.size());  // one corner above the level in each of its cubes
            slabTris.insert(slabTris.end(), farTris.begin(), farTris.end());
            EXPECT_TRUE(sorted(bothTris) == sorted(slabTris)) << "the far voxel changed more than its own triangles";
        }
}

// Blocks are taken by at most twelve workers at once (or the lowered maximum), all giving the
// result of the plain extraction. A worker that gets no thread runs on the caller (the pool's
// rule, tested with it).
TEST(MarchingCube, AtMostTwelveWorkersRunAtOnce)
{
    std::mt19937 random(3);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    auto v = MakeVolume(32, 32, 32, false, [&](int, int, int) { return unit(random); });
    MarchingCube_cls reference;
    reference.ConstructVertices(v.get(), 0.5f, true);

    for (int most : {12, 3}) {
        ProbedMarchingCube_cls mc(ProbedMarchingCube_cls::SLOW);
        mc.mMaxWorker = most;
        mc.ConstructVertices(v.get(), 0.5f, true);
        EXPECT_EQ(512, mc.mCreated.load());
        EXPECT_LE(mc.mMostRunning.load(), most);
        EXPECT_GE(mc.mMostRunning.load(), 3);
        for (int b = 0; b < 512; b++) {
            ASSERT_EQ(reference.mNumTriangle[b], mc.mNumTriangle[b]) << b;
            ASSERT_EQ(reference.mNumVertexFloat[b], mc.mNumVertexFloat[b]) << b;
        }
    }
}

TEST(MarchingCube, ExtractsAgainOnlyWhenDataLevelOrWeldingChange)
{
    auto v = Ball(16, 12.0, false);
    ProbedMarchingCube_cls mc(ProbedMarchingCube_cls::NORMAL);
    mc.ConstructVertices(v.get(), 0.5f, false);
    const int perRun = mc.mCreated.load();
    ASSERT_GT(perRun, 0);
    mc.ConstructVertices(v.get(), 0.5f, false);
    EXPECT_EQ(perRun, mc.mCreated) << "nothing changed";

    struct Step {
        const char* what;
        std::function<void()> change;
        float level;
        bool optimise;
    } steps[] = {
        {"level", [] {}, 0.4f, false},
        {"welding on", [] {}, 0.4f, true},
        {"welding off", [] {}, 0.4f, false},
        {"rebuilt voxels", [&] { v->mPrepareCounter++; }, 0.4f, false},
        {"other file", [&] { v->mStrFileCurrent = "b.df3"; }, 0.4f, false},
        {"blend",
         [&] {
             v->mStrFileNext = "c.df3";
             v->mInterpFactor = 0.25f;
         },
         0.4f, false},
        {"blend factor", [&] { v->mInterpFactor = 0.5f; }, 0.4f, false},
    };
    for (const Step& s : steps) {
        const int before = mc.mCreated;
        s.change();
        mc.ConstructVertices(v.get(), s.level, s.optimise);
        EXPECT_GT(mc.mCreated, before) << s.what;
        const int after = mc.mCreated;
        mc.ConstructVertices(v.get(), s.level, s.optimise);
        EXPECT_EQ(after, mc.mCreated) << s.what << " again";
    }
    // Without a blend the factor is no part of the data.
    v->mStrFileNext.clear();
    mc.ConstructVertices(v.get(), 0.4f, false);
    const int unblended = mc.mCreated;
    v->mInterpFactor = 0.75f;
    mc.ConstructVertices(v.get(), 0.4f, false);
    EXPECT_EQ(unblended, mc.mCreated);
}

TEST(MarchingCubeExport, ObjTextNumbersFacesFromOneWithEachBlocksBase)
{
    hvtest::TempDir dir;
    MarchingCube_cls mc;
    const std::string empty = dir.File("empty.obj");
    ASSERT_TRUE(mc.ExportSnap(wxString::FromUTF8(empty)));
    EXPECT_EQ("", hvtest::ReadFileBytes(empty));

    // Block 0: one unwelded triangle. Block 5: two welded triangles sharing an edge.
    mc.mNumVertexFloat[0] = 9;
    mc.mNumTriangle[0] = 1;
    mc.mpVertex[0] = new float[9]{0, 0, 0, 0.5f, 0, 0, 0, 0.25f, 1};
    mc.mpNormal[0] = new float[9]{};
    mc.mpIndex[0] = new int[3]{0, 1, 2};
    mc.mNumVertexFloat[5] = 12;
    mc.mNumTriangle[5] = 2;
    mc.mpVertex[5] = new float[12]{1, 1, 1, 0.125f, 0, 0, 0, 0.75f, 0, 1, 0, 0.5f};
    mc.mpNormal[5] = new float[12]{};
    mc.mpIndex[5] = new int[6]{0, 1, 2, 1, 3, 2};
    const std::string path = dir.File("frame.obj");
    ASSERT_TRUE(mc.ExportSnap(wxString::FromUTF8(path)));
    EXPECT_EQ("v 0.000000 0.000000 0.000000\n"
              "v 0.500000 0.000000 0.000000\n"
              "v 0.000000 0.250000 1.000000\n"
              "v 1.000000 1.000000 1.000000\n"
              "v 0.125000 0.000000 0.000000\n"
              "v 0.000000 0.750000 0.000000\n"
              "v 1.000000 0.000000 0.500000\n"
              "f 1 2 3\n"
              "f 4 5 6\n"
              "f 5 7 6\n",
              hvtest::ReadFileBytes(path));

    // A file that cannot be opened is refused and nothing is made.
    const std::string missing = dir.File("no/such/folder/frame.obj");
    EXPECT_FALSE(mc.ExportSnap(wxString::FromUTF8(missing)));
    EXPECT_FALSE(wxFileExists(wxString::FromUTF8(missing)));

    // Root passes every permission check, yet another user's read-only file stays as it is.
    if (::geteuid() != 0) return;
    const std::string theirs = dir.Write("theirs.obj", "theirs\n");
    ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(theirs.c_str(), 0444), 0);
    EXPECT_FALSE(mc.ExportSnap(wxString::FromUTF8(theirs)));
    EXPECT_EQ(hvtest::ReadFileBytes(theirs), "theirs\n");
}

// The exports of a sparse field (a few blobs: most blocks culled, long empty runs) and a dense
// one (noise: every cube cut) at sizes that no power of two divides: unwelded, the text of the
// plain walk; welded, that of its plain weld, vertices in ascending key (equal keys in the order
// the extraction gave them).
TEST(MarchingCubeExport, TextIsThatOfThePlainWalkAndWeld)
{
    auto blobs = [](int x, int y, int z) {
        const double c[3][4] = {{11, 13, 9, 5.5}, {30, 27, 24, 8.0}, {37, 9, 30, 4.0}};
        double s = 0;
        for (const auto& k : c)
            s += std::exp(-((x - k[0]) * (x - k[0]) + (y - k[1]) * (y - k[1]) + (z - k[2]) * (z - k[2])) /
                          (2 * k[3] * k[3]));
        return s;
    };
    auto noise = [](int x, int y, int z) {
        unsigned h = (unsigned)(x * 73856093) ^ (unsigned)(y * 19349663) ^ (unsigned)(z * 83492791);
        h *= 2654435761u;
        return (h >> 8 & 0xFFFF) / 65535.0;
    };
    struct Case {
        const char* name;
        std::unique_ptr<VolumeFoRender_cls> v;
    } cases[] = {{"sparse", MakeVolume(45, 38, 41, true, blobs)}, {"dense", MakeVolume(23, 19, 21, false, noise)}};
    hvtest::TempDir dir;
    for (Case& c : cases) {
        for (bool weld : {false, true}) {
            MarchingCube_cls mc;
            mc.ConstructVertices(c.v.get(), 0.5f, weld);
            ASSERT_GT(mc.GetTotalTriangle(), 500) << c.name;
            const std::vector<std::vector<PlainCorner>> walk = PlainWalk(*c.v, 0.5f);
            std::vector<std::vector<float>> vertices(512);
            std::vector<std::vector<int>> indices(512);
            for (int b = 0; b < 512; b++) {
                const std::vector<PlainCorner>& corners = walk[(size_t)b];
                if (corners.empty()) continue;
                if (weld) {
                    WeldedBlock w = PlainWeldLike(mc, b, corners);
                    vertices[(size_t)b] = std::move(w.v);
                    indices[(size_t)b] = std::move(w.index);
                    continue;
                }
                for (size_t k = 0; k < corners.size(); k++) {
                    vertices[(size_t)b].insert(vertices[(size_t)b].end(), corners[k].p, corners[k].p + 3);
                    indices[(size_t)b].push_back((int)k);
                }
            }
            const std::string path = dir.File(std::string(c.name) + (weld ? "-welded.obj" : ".obj"));
            ASSERT_TRUE(mc.ExportSnap(wxString::FromUTF8(path)));
            const std::string text = hvtest::ReadFileBytes(path);
            EXPECT_TRUE(text == ObjText(vertices, indices)) << c.name << (weld ? " welded" : "");
            if (weld) {
                EXPECT_LT(mc.GetTotalVertex(), mc.GetTotalTriangle()) << c.name;
            }
        }
    }
}

// n unwelded triangles of distinct vertices in block 0, for the exports of large texts.
static void FillBlockZero(MarchingCube_cls& mc, int n)
{
    mc.mNumVertexFloat[0] = 9 * n;
    mc.mNumTriangle[0] = n;
    mc.mpVertex[0] = new float[9 * n];
    mc.mpNormal[0] = new float[9 * n]{};
    mc.mpIndex[0] = new int[3 * n];
    for (int i = 0; i < 9 * n; i++) mc.mpVertex[0][i] = (float)i * 0.125f;
    for (int i = 0; i < 3 * n; i++) mc.mpIndex[0][i] = i;
}

// An export over an earlier one, killed at any moment, leaves one of the two files whole.
TEST(MarchingCubeExport, KilledExportsLeaveAWholeFile)
{
    hvtest::TempDir dir;
    MarchingCube_cls mc;
    FillBlockZero(mc, 15000);
    const std::string path = dir.File("iso.obj");
    hvtest::ExpectKilledWritesLeaveWholeFiles(path, [&](int k) {
        mc.mpVertex[0][0] = (float)k;  // the two contents differ in their first vertex
        return mc.ExportSnap(wxString::FromUTF8(path));
    });
}

// A full disk is found at the first piece written, not once the whole text is formatted: to
// /dev/full (every write fails with ENOSPC) the text stops after its first piece. Through the
// export, a write that fails leaves the earlier file as it was, nothing beside it, and gives
// the system's reason.
TEST(MarchingCubeExport, AFailedWriteStopsTheExportAtOnce)
{
    MarchingCube_cls mc;
    FillBlockZero(mc, 60000);  // about 6 MB of text
    std::string whole;
    int pieces = 0;
    ASSERT_TRUE(mc.WriteObj([&](const char* data, size_t size) {
        EXPECT_LE(size, MarchingCube_cls::msObjPieceBytes);
        whole.append(data, size);
        return ++pieces > 0;
    }));
    ASSERT_GT(pieces, 4);

    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    int written = 0, error = 0;
    EXPECT_FALSE(mc.WriteObj([&](const char* data, size_t size) {
        written++;
        const bool ok = SaveFile_cls::WriteAll(full, data, size);
        error = errno;
        return ok;
    }));
    ::close(full);
    EXPECT_EQ(written, 1);
    EXPECT_EQ(error, ENOSPC);

    // A file size limit makes the export's writes fail part way.
    hvtest::TempDir dir;
    const std::string path = dir.Write("iso.obj", "earlier\n");
    struct rlimit old;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    small.rlim_cur = 1 << 20;
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    wxString why;
    const bool exported = mc.ExportSnap(wxString::FromUTF8(path), &why);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(exported);
    EXPECT_EQ(why, "the file could not be written: " + wxSysErrorMsgStr(EFBIG));
    EXPECT_EQ(hvtest::ReadFileBytes(path), "earlier\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);  // nothing beside it
    ASSERT_TRUE(mc.ExportSnap(wxString::FromUTF8(path)));
    EXPECT_TRUE(hvtest::ReadFileBytes(path) == whole);
}

// The extraction's output, byte for byte: a hash of every block's counts, vertices, normals
// and indices in their order, for fields and sizes that the blocks divide and do not, on both
// voxel types, welded and not, against the values of the extraction as it was made first (and,
// for the fields cut in the wrapped layer, as the last blocks came to weigh that layer too). A
// faster extraction must give these unchanged.
TEST(MarchingCube, OutputIsByteForByteThatOfTheFirstExtraction)
{
    auto hash = [](const MarchingCube_cls& mc) {
        unsigned long long h = 1469598103934665603ull;
        auto put = [&h](const void* p, size_t n) {
            for (size_t i = 0; i < n; i++) h = (h ^ ((const unsigned char*)p)[i]) * 1099511628211ull;
        };
        for (int b = 0; b < 512; b++) {
            put(&mc.mNumTriangle[b], sizeof(int));
            put(&mc.mNumVertexFloat[b], sizeof(int));
            if (mc.mNumVertexFloat[b] == 0) continue;
            put(mc.mpVertex[b], sizeof(float) * (size_t)mc.mNumVertexFloat[b]);
            put(mc.mpNormal[b], sizeof(float) * (size_t)mc.mNumVertexFloat[b]);
            put(mc.mpIndex[b], sizeof(int) * 3 * (size_t)mc.mNumTriangle[b]);
        }
        return h;
    };
    const double pi = 3.14159265358979323846;
    auto sines = [pi](double period) {
        return [=](int x, int y, int z) {
            return 0.5 + 0.5 * std::sin(2 * pi * (x + 0.5) / period) * std::sin(2 * pi * (y + 0.5) / period) *
                             std::sin(2 * pi * (z + 0.5) / period);
        };
    };
    auto blobs = [](int x, int y, int z) {
        const double c[3][4] = {{0.3, 0.4, 0.5, 0.12}, {0.7, 0.6, 0.4, 0.09}, {0.5, 0.3, 0.7, 0.15}};
        double v = 0;
        for (const auto& b : c) {
            const double dx = x / 60.0 - b[0], dy = y / 60.0 - b[1], dz = z / 60.0 - b[2];
            v += std::exp(-(dx * dx + dy * dy + dz * dz) / (2 * b[3] * b[3]));
        }
        return v;
    };
    struct Case {
        const char* name;
        int x, y, z;
        bool wide;
        std::function<double(int, int, int)> f;
        float level;
        unsigned long long plain, welded;
    };
    std::vector<Case> cases = {
        {"sines 64 16-bit", 64, 64, 64, true, sines(32), 0.5f, 0x53717205319ba6bbull,
         0x72dea8b694794dc3ull},
        {"sines 64 8-bit", 64, 64, 64, false, sines(16), 0.45f, 0x5c4f4cb5a051ca53ull,
         0xca140d04bf25a71aull},
        {"blobs 61x67x59 16-bit", 61, 67, 59, true, blobs, 0.5f, 0xc5426ad1cc06ab3aull,
         0xa378a5a5ca7d8948ull},
        {"blobs 61x67x59 8-bit", 61, 67, 59, false, blobs, 0.3f, 0xb4d20b80beb74369ull,
         0x4f27aa34cdf27cbaull},
        {"sines 128 16-bit", 128, 128, 128, true, sines(32), 0.5f, 0x6516b21cf322fa8bull,
         0x8fd2aa9ae81ebf8bull},
        {"sines 130x127x9 16-bit", 130, 127, 9, true, sines(20), 0.6f, 0x93f0751ecc56c335ull,
         0x5b3458414967fdc3ull},
    };
    const std::map<std::string, std::pair<unsigned long long, unsigned long long>> small = {
        {"ball 8-bit", {0x17437e7310f9e84cull, 0xb98addc95d68f944ull}},
        {"ball 16-bit", {0xc08c9437d55b93a6ull, 0x0ccde25f89cc6a2dull}},
        {"noise 16-bit", {0x99c26999b2ab911aull, 0x6dcf651174d63d86ull}},
        {"plane on grid values", {0x5f462168c7e7311bull, 0x5ff6ddebe7efe99bull}},
        {"empty", {0xb43a063055adc383ull, 0xb43a063055adc383ull}},
        {"full", {0xb43a063055adc383ull, 0xb43a063055adc383ull}},
        {"one along x", {0x985592fb2699d0c2ull, 0x82f9476315cef6c6ull}},
        {"two along y", {0xe485b620d0fb8ccdull, 0x83469a001aff858cull}},
        {"one along z", {0xd95ec4e1dae7d06bull, 0xb1436aaee30cc7cbull}},
    };
    for (const FieldCase& c : FieldCases())
        cases.push_back({c.name, c.x, c.y, c.z, c.wide, c.f, kCaseLevel, small.at(c.name).first, small.at(c.name).second});
    std::string table;
    bool all = true;
    for (const Case& c : cases) {
        auto v = MakeVolume(c.x, c.y, c.z, c.wide, c.f);
        unsigned long long got[2];
        for (int weld = 0; weld < 2; weld++) {
            MarchingCube_cls mc;
            mc.mMaxWorker = 3;
            mc.ConstructVertices(v.get(), c.level, weld != 0);
            got[weld] = hash(mc);
        }
        all = all && got[0] == c.plain && got[1] == c.welded;
        EXPECT_EQ(c.plain, got[0]) << c.name << ", unwelded";
        EXPECT_EQ(c.welded, got[1]) << c.name << ", welded";
        char line[160];
        std::snprintf(line, sizeof line, "%s: 0x%016llxull, 0x%016llxull\n", c.name, got[0], got[1]);
        table += line;
    }
    if (!all) std::fprintf(stderr, "%s", table.c_str());
}
