// Opening projects in the program's main window, as a user opens one from the open dialog: the
// time from the open to an idle window (the project read, the panels refreshed, the view
// painted) beside the time the project reader alone takes for the same file, with the
// services and no window. The projects are saved by the program itself: one sphere with a
// key on its position is added in the window and the project saved, and the sphere's lines
// are copied under new names into projects of 100 and 1,000 spheres (with the start-up
// scene's camera, light, world and box). Prints each size's medians, what each further object
// costs the window beside the reader (the difference of the two sizes) and what is left over for
// any size. Then a console chunk that adds 200 keyed spheres, timed to an idle window, and the
// project these make with four data objects beside them, opened (with --rounds=1 it holds 200
// spheres; each round's chunk adds 200 more).
// Needs an X display; run from the source folder:
//   xvfb-run -a -s "-screen 0 1280x1024x24" ./build/bench/bench_OpenProject [--rounds=N] [--dump]
// --dump prints the seed project's text and stops.
#include <wx/app.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "FILEIO/clsProjectReader.h"
#include "GLCANVAS/clsGLCanvas.h"
#include "MainWindowBench.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/clsPrimitive.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "WIDGETCTRL/EX/clswxPanelEX.h"
#include "WIDGETCTRL/TEXT/clsConsoleCtrl.h"
#include "WIDGETCTRL/WX/clsSplittableWindow.h"

namespace {

double Ms(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double Load()
{
    double load[1] = {0.0};
    return getloadavg(load, 1) == 1 ? load[0] : -1.0;
}

double Median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The first frame's 3D view's canvas: a project's layout replaces the panels, so it is looked up
// afresh each time.
GLCanvas_cls* Canvas()
{
    FrameMain_cls* frame = ClassProvider_cls::GetPCFrameMain(0);
    SplittableWindow_cls* leaf = frame ? frame->mpCSplittableWindow->GetPCLeafOfType(_PANEL_VIEW3D) : nullptr;
    auto* view = leaf ? dynamic_cast<View3D_cls*>(leaf->GetPCPanel()) : nullptr;
    return view ? view->mpCGLCanvas : nullptr;
}

// Events handled until the view has painted, then a few idle rounds more for the work queued
// for them (panel refreshes, a repaint they ask for), as the window is when it waits for input.
void UntilIdle()
{
    for (int i = 0; i < 6; i++) {
        hvbench::PumpEvents();
        if (GLCanvas_cls* canvas = Canvas()) hvbench::UntilPainted(canvas, std::chrono::seconds(60));
    }
}

// Whether the line names the object: one of its "::"-separated items is the name.
bool NamesObject(const std::string& line, const std::string& name)
{
    size_t from = 0;
    for (;;) {
        const size_t end = line.find("::", from);
        const std::string item = line.substr(from, end == std::string::npos ? std::string::npos : end - from);
        if (item == name) return true;
        if (end == std::string::npos) return false;
        from = end + 2;
    }
}

std::string ReplaceItems(std::string line, const std::string& from, const std::string& to)
{
    std::string out;
    size_t start = 0;
    for (;;) {
        const size_t end = line.find("::", start);
        const std::string item = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
        out += item == from ? to : item;
        if (end == std::string::npos) break;
        out += "::";
        start = end + 2;
    }
    return out;
}

// The seed project with the seed object's lines copied `n` times: its new-object line and its
// block of properties, the first copy under its own name (the project's active object), the
// others under the name and a number.
std::string Multiply(const std::string& seed, const std::string& name, int n)
{
    std::vector<std::string> lines;
    std::istringstream in(seed);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    std::vector<bool> own(lines.size(), false);
    for (size_t i = 0; i < lines.size(); i++) {
        if (lines[i] == "SceneObjCtrl::ReadProperties::" + name) {
            for (size_t j = i; j < lines.size(); j++) {
                own[j] = true;
                if (lines[j] == "ReadProperties::End") {
                    i = j;
                    break;
                }
            }
        } else if (lines[i].rfind("SceneObjCtrl::New::", 0) == 0 && NamesObject(lines[i], name)) {
            own[i] = true;
        }
    }
    std::string out;
    // The copies go where the seed's first line was; the rest of the project stays.
    bool placed = false;
    for (size_t i = 0; i < lines.size(); i++) {
        if (!own[i]) {
            out += lines[i] + "\n";
            continue;
        }
        if (placed) continue;
        placed = true;
        for (int k = 0; k < n; k++) {
            const std::string copy = k == 0 ? name : name + std::to_string(k + 1);
            for (size_t j = i; j < lines.size(); j++)
                if (own[j]) out += ReplaceItems(lines[j], name, copy) + "\n";
        }
    }
    return out;
}

struct Sizes {
    std::vector<double> window, reader;
};

}  // namespace

int main(int argc, char** argv)
{
    int rounds = 3;
    bool dump = false;
    int kept = 1;
    for (int i = 1; i < argc; i++) {
        if (std::sscanf(argv[i], "--rounds=%d", &rounds) == 1) continue;
        if (std::strcmp(argv[i], "--dump") == 0) {
            dump = true;
            continue;
        }
        argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    rounds = std::max(rounds, 1);
    const int counts[2] = {100, 1000};
    Sizes sizes[2];
    std::vector<double> console, mixed;
    int mixedObjects = 0;
    long mixedLines = 0;
    double loadAtStart = 0;
    hvbench::ScratchFolder data("hv_bench_open");
    const std::string seedName = "Ball";
    std::string paths[2];
    std::string seedPath;

    const int status = hvbench::RunWithToolkit(argc, argv, [&] {
        loadAtStart = Load();
        Main_cls::msfnAskSave = [](const wxString&) { return (int)wxID_NO; };
        {
            hvbench::MainWindow window;
            if (!window.View()) return 1;
            Main_cls* main = ClassProvider_cls::GetPCMain();
            SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
            UntilIdle();
            // Opening a project moves into its folder; the program's files are found from here.
            const wxString cwd = wxGetCwd();

            // The seed: one sphere with a key, added and keyed as the window's commands do it.
            scene->AppendPrimitiveCommand(Primitive_cls::GetTypeFromStr("Sphere"), wxString(seedName));
            ParamGroup_cls* group = main->GetPCParamGroup(wxString(seedName) + "::Position");
            if (!group) {
                std::fprintf(stderr, "the seed sphere has no position\n");
                return 1;
            }
            const wxString address = "SceneObjCtrl::Obj::" + wxString(seedName) + "::Position";
            for (size_t i = 0; i < group->mVCParameter.size(); i++)
                group->mVCParameter[i].SetValueAtCommand(0.0, 1.0 + (double)i, address + "::" + group->mVCParameter[i].GetStrName(), -1, 1.0);
            UntilIdle();
            seedPath = data.File("seed.hvp");
            if (main->SaveProjectMain(wxString::FromUTF8(seedPath.c_str())) != 1) {
                std::fprintf(stderr, "the seed project was not saved\n");
                return 1;
            }
            const std::string seed = ReadFile(seedPath);
            if (dump) {
                std::fwrite(seed.data(), 1, seed.size(), stdout);
                return 0;
            }
            for (int s = 0; s < 2; s++) {
                paths[s] = data.File("spheres" + std::to_string(counts[s]) + ".hvp");
                std::ofstream(paths[s], std::ios::binary) << Multiply(seed, seedName, counts[s]);
            }

            // Rounds of both sizes, the smaller first in even rounds.
            for (int r = 0; r < rounds; r++) {
                for (int k = 0; k < 2; k++) {
                    const int s = (r + k) % 2;
                    // Every open starts from the seed, so that no open clears the other's objects.
                    main->OpenProject(wxString::FromUTF8(seedPath.c_str()));
                    UntilIdle();
                    wxSetWorkingDirectory(cwd);
                    const auto t0 = std::chrono::steady_clock::now();
                    main->OpenProject(wxString::FromUTF8(paths[s].c_str()));
                    UntilIdle();
                    sizes[s].window.push_back(Ms(t0));
                    wxSetWorkingDirectory(cwd);
                    if ((int)scene->mLpCChild.size() < counts[s]) std::fprintf(stderr, "the project was not read whole\n");
                }
            }

            // A console chunk adding keyed spheres, in a console split off the 3D view.
            main->OpenProject(wxString::FromUTF8(seedPath.c_str()));
            UntilIdle();
            wxSetWorkingDirectory(cwd);
            SplittableWindow_cls* leaf = main->mVpCFrameMain[0]->mpCSplittableWindow->GetPCLeafOfType(_PANEL_VIEW3D);
            if (leaf) {
                leaf->SeparatePanel(true);
                UntilIdle();
                leaf->mpCChildSWindow[1]->ChangePanelType(_PANEL_CONSOLE);
                UntilIdle();
            }
            auto* consolePanel =
                leaf ? dynamic_cast<ConsoleCtrl_cls*>(leaf->mpCChildSWindow[1]->GetPCPanel()) : nullptr;
            if (!consolePanel) {
                std::fprintf(stderr, "no console\n");
            } else {
                for (int r = 0; r < rounds; r++) {
                    consolePanel->mStrCommand =
                        wxString::Format("for i = 1, 200 do local n = 'C%d_' .. i Ops.AddPrimitive('Sphere', n) "
                                         "ParamGroup.SetValueAt(n, 'Position', 0, i, 0, 0) end",
                                         r);
                    const auto t0 = std::chrono::steady_clock::now();
                    consolePanel->ProcessOneLiner();
                    UntilIdle();
                    console.push_back(Ms(t0));
                }
            }

            // The console's spheres with four data objects beside them (a volume box, particles,
            // streamlines and a height field, with no data yet), saved and opened from the seed.
            for (const char* kind : {"VolumeBox", "Particle", "Streamline", "HeightField"})
                scene->AppendSceneObjCommand(kind, "");
            UntilIdle();
            const std::string mixedPath = data.File("mixed.hvp");
            if (main->SaveProjectMain(wxString::FromUTF8(mixedPath.c_str())) == 1) {
                mixedObjects = (int)scene->mLpCChild.size();
                mixedLines = (long)std::count(std::istreambuf_iterator<char>(std::ifstream(mixedPath).rdbuf()),
                                              std::istreambuf_iterator<char>(), '\n');
                for (int r = 0; r < rounds; r++) {
                    main->OpenProject(wxString::FromUTF8(seedPath.c_str()));
                    UntilIdle();
                    const auto t0 = std::chrono::steady_clock::now();
                    main->OpenProject(wxString::FromUTF8(mixedPath.c_str()));
                    UntilIdle();
                    mixed.push_back(Ms(t0));
                    wxSetWorkingDirectory(cwd);
                }
            }
        }

        // The reader alone: the services without a window.
        hvbench::RunWithServices([&] {
            ProjectReader_cls* reader = ClassProvider_cls::GetPCProjectReader();
            for (int r = 0; r < rounds; r++) {
                for (int s = 0; s < 2; s++) {
                    // From the seed's scene, as the window's opens: the seed read, then the project
                    // read after the scene is cleared, as opening clears it.
                    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
                    scene->Clear();
                    reader->ReadProject(reader->GetPBuffer(wxString::FromUTF8(seedPath.c_str())), false);
                    const auto t0 = std::chrono::steady_clock::now();
                    unsigned char* text = reader->GetPBuffer(wxString::FromUTF8(paths[s].c_str()));
                    if (!text || !reader->ReadProject(text, false, [scene] { scene->Clear(); }))
                        std::fprintf(stderr, "the reader failed\n");
                    sizes[s].reader.push_back(Ms(t0));
                }
            }
            return 0;
        });
        return 0;
    });
    if (status != 0 || dump) return status;

    std::printf("%d rounds; medians\n", rounds);
    double perObject[2] = {0, 0};
    for (int s = 0; s < 2; s++) {
        const double w = Median(sizes[s].window), rd = Median(sizes[s].reader);
        perObject[s] = (w - rd) / counts[s];
        std::printf("%5d objects: window %8.0f ms, reader alone %7.1f ms; the window adds %.2f ms an object\n",
                    counts[s], w, rd, perObject[s]);
    }
    // What each further object costs the window: the difference of the two sizes, less the reader's.
    const double slope = ((Median(sizes[1].window) - Median(sizes[0].window)) -
                          (Median(sizes[1].reader) - Median(sizes[0].reader))) / (counts[1] - counts[0]);
    std::printf("each object from 100 to 1,000 adds %.2f ms to the window beside the reader; the rest, %.0f ms, is the "
                "same for any size (the layout's panels made anew, the view painted)\n",
                slope, Median(sizes[0].window) - Median(sizes[0].reader) - slope * counts[0]);
    if (!console.empty())
        std::printf("console chunk adding 200 keyed spheres, to an idle window: %.0f ms (%.2f ms a sphere)\n",
                    Median(console), Median(console) / 200);
    if (!mixed.empty())
        std::printf("a project of %d objects (keyed spheres and four data objects), %ld lines: %.0f ms to an idle window\n",
                    mixedObjects, mixedLines, Median(mixed));
    std::printf("load (1-minute average) %.2f at the start, %.2f at the end\n", loadAtStart, Load());
    return 0;
}
