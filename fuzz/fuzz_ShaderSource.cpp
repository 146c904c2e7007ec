// Shader source files from arbitrary bytes, read as the shader controller reads its resource
// folder: a program's vertex, geometry and fragment texts and the shared snippets, spliced at
// their markers, then the geometry text's parameter lines. No GL call is made. The input holds
// the files in this order, split by the byte 0xFE. The controller is made once; each input
// reads its one program and the snippets again, as the constructor does.
#include <wx/string.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "FuzzSupport.h"
#include "GLSL/clsShaderCtrl.h"
#include "GLSL/clsShaderItem.h"

namespace {

const char* const GFiles[] = {
    "GL/PointBillboard.vert",      "GL/PointBillboard.geom",  "GL/PointBillboard.frag",
    "GL/CommonDefinitionsShader.h", "GL/FUNCTION/FogEffect.txt", "GL/FUNCTION/ShadowMap.txt",
};

const std::string& ScratchFolder()
{
    static const std::string dir = hvfuzz::ScratchPath("-shader");
    return dir;
}

void RemoveScratchFolder()
{
    const std::string& dir = ScratchFolder();
    for (const char* name : GFiles) std::remove((dir + "/" + name).c_str());
    rmdir((dir + "/GL/FUNCTION").c_str());
    rmdir((dir + "/GL").c_str());
    rmdir(dir.c_str());
}

// The controller reads "GL/..." from the working folder: a private one, made once and entered
// only while the controller reads (the fuzzer keeps its corpus by relative paths).
bool MakeScratchFolder()
{
    const std::string& dir = ScratchFolder();
    std::atexit(RemoveScratchFolder);
    mkdir(dir.c_str(), 0700);
    mkdir((dir + "/GL").c_str(), 0700);
    mkdir((dir + "/GL/FUNCTION").c_str(), 0700);
    return access((dir + "/GL/FUNCTION").c_str(), W_OK) == 0;
}

bool KnownConstant(int c)
{
    return c == 0 || c == 1 || c == 3 || c == 4 || c == 5 || c == 10 || c == 12;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    hvfuzz::Init();
    static const bool made = MakeScratchFolder();
    static char home[4096];
    if (!made || (!home[0] && !getcwd(home, sizeof home))) return 0;
    const std::string& dir = ScratchFolder();

    size_t start = 0;
    for (const char* name : GFiles) {
        size_t end = start;
        while (end < size && data[end] != 0xFE) end++;
        FILE* f = std::fopen((dir + "/" + name).c_str(), "wb");
        if (!f) return 0;
        if (end > start) std::fwrite(data + start, 1, end - start, f);
        std::fclose(f);
        start = end < size ? end + 1 : size;
    }

    if (chdir(dir.c_str()) != 0) return 0;
    // The controller's program as it stands before its files are read.
    static ShaderCtrl_cls* shaders = new ShaderCtrl_cls;
    static const ShaderItem_cls* blank = [] {
        for (ShaderItem_cls& item : shaders->mVCShaderItem) {
            if (item.mStrPath != "GL/PointBillboard") continue;
            ShaderItem_cls* copy = new ShaderItem_cls(item);
            copy->mStrVertex.clear();
            copy->mStrGeometry.clear();
            copy->mStrFragment.clear();
            return copy;
        }
        return (ShaderItem_cls*)nullptr;
    }();
    if (!blank) std::abort();
    ShaderItem_cls item(*blank);
    item.SetShaderPath(item.mStrPath);
    shaders->ReadSnippets();
    shaders->SpliceItem(item);
    if (chdir(home) != 0) std::abort();
    if (!item.mStrGeometry.empty()) {
        int input = 0, output = 4;
        long vertices = 0;
        item.ReadGeometryShaderParameters(item.mStrGeometry, input, output, vertices);
        if (!KnownConstant(input) || !KnownConstant(output)) std::abort();
    }
    return 0;
}
