/*
 * Answers art ids with icons cut from PNG sheets: the constructor copies the art table into four
 * parallel vectors (id, sheet file, cell position, cell size) that share one index per entry, and
 * CreateBitmap looks an id up there. CreateBitmap loads the sheet from the directory given at
 * construction, cuts out the cell and, when another size is asked for, scales it by area
 * averaging. The scaling path goes CreateBitmap, then GetSmallImageLinear, then
 * ConvertMaskToAlpha, then the per-channel averages, and ends in GetAverage. The frame-icon size
 * is read once, at construction, from whatever the art-provider stack returns for a warning icon.
 */
#include "WIDGETCTRL/WX/myArtProv.h"

#include <wx/bitmap.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>

namespace {

// One icon: its art id and its rectangle in pixels within the sheet. A negative width stands for
// the whole sheet.
struct ArtCell {
    const char* id;
    int x, y, w, h;
};

// One PNG file under "Resource/ICONS/" and the icons cut from it.
struct ArtSheet {
    const char* file;
    std::vector<ArtCell> cells;
};

// The art table: sheets in registration order, each with its cells. A size of (-1, -1)
// takes the whole sheet.
const std::vector<ArtSheet>& ArtTable()
{
    // Built once on the first call. CreateBitmap answers an id with its first entry in this order,
    // so a repeated id would never reach its later entries.
    static const std::vector<ArtSheet> table = {
        {"PlayCtrls.png",
         {{"wxART_STARTPOINT", 0, 0, 16, 16},
          {"wxART_PLAY_BACK", 16, 0, 16, 16},
          {"wxART_STEP_BACKWARD", 32, 0, 16, 16},
          {"wxART_STEP_FORWARD", 48, 0, 16, 16},
          {"wxART_PLAY", 64, 0, 16, 16},
          {"wxART_ENDPOINT", 80, 0, 16, 16},
          {"wxART_REPEAT", 96, 0, 24, 16}}},
        {"OpenFile.png", {{"wxART_OPEN_FILE", 0, 0, 48, 48}, {"wxART_OPEN_HISTORY", 48, 0, 48, 48}}},
        {"Do.png", {{"wxART_UNDO", 0, 0, 48, 48}, {"wxART_REDO", 48, 0, 48, 48}}},
        {"Save.png",
         {{"wxART_SAVE_FILE", 0, 0, 48, 48},
          {"wxART_SAVE_FILE_AS", 48, 0, 48, 48},
          {"wxART_SAVE_IMAGE", 96, 0, 48, 48}}},
        {"Helps.png",
         {{"wxART_HELP", 0, 0, 48, 48}, {"wxART_INFO", 48, 0, 48, 48}, {"wxART_TIPS", 96, 0, 48, 48}}},
        {"Dialogs.png",
         {{"wxART_PREFERENCE", 0, 0, 48, 48},
          {"wxART_SCENE", 48, 0, 48, 48},
          {"wxART_MEMORY", 96, 0, 48, 48}}},
        {"Clear.png", {{"wxART_CLEAR", -1, -1, -1, -1}}},
        {"Text.png",
         {{"wxART_TEXT_APPLY", 0, 0, 48, 48},
          {"wxART_TEXT_COPY", 48, 0, 48, 48},
          {"wxART_TEXT_CUT", 96, 0, 48, 48},
          {"wxART_TEXT_PASTE", 144, 0, 48, 48}}},
        {"Objects.png",
         {{"wxART_NEW_OBJ", 0, 0, 48, 48},
          {"wxART_BOX", 48, 0, 48, 48},
          {"wxART_SPHERE", 96, 0, 48, 48},
          {"wxART_PLANE", 144, 0, 48, 48},
          {"wxART_DUPLICATE", 0, 48, 48, 48},
          {"wxART_MESH", 48, 48, 48, 48},
          {"wxART_CONE", 96, 48, 48, 48},
          {"wxART_CYLINDER", 144, 48, 48, 48},
          {"wxART_GRID_OBJ", 192, 0, 48, 48}}},
        {"Data.png",
         {{"wxART_VOLUMEBOX", 96, 0, 48, 48},
          {"wxART_PARTICLE", 0, 0, 48, 48},
          {"wxART_HEIGHTFIELD", 48, 0, 48, 48},
          {"wxART_STREAMLINE", 0, 48, 48, 48},
          {"wxART_ISOSURFACE", 48, 48, 48, 48}}},
        {"Properties.png",
         {{"wxART_RENDER", 0, 0, 48, 48},
          {"wxART_OBJECT_SQUARE", 48, 0, 48, 48},
          {"wxART_TEXTURE", 96, 0, 48, 48},
          {"wxART_MODIFIER", 144, 0, 48, 48},
          {"wxART_EXECUTE", 192, 0, 48, 48},
          {"wxART_FILTER", 0, 48, 48, 48},
          {"wxART_TEXT_ICON", 48, 48, 48, 48}}},
        {"Handle.png", {{"wxART_HANDLE", 0, 0, 36, 18}, {"wxART_HANDLE_P", 0, 18, 36, 18}}},
        {"eye.png", {{"wxART_EYE_N", 0, 0, 18, 18}, {"wxART_EYE_P", 18, 0, 18, 18}}},
        {"Kilroy.png", {{"wxART_KILROY_N", 0, 0, 18, 18}, {"wxART_KILROY_P", 18, 0, 18, 18}}},
        {"Expressions.png",
         {{"wxART_EXPRESSION_N", 0, 0, 18, 18},
          {"wxART_EXPRESSION_P", 18, 0, 18, 18},
          {"wxART_EXPRESSION_E", 36, 0, 18, 18},
          {"wxART_TEXT_BTN_N", 0, 18, 18, 18},
          {"wxART_TEXT_BTN_P", 18, 18, 18, 18}}},
        {"Arrow.png",
         {{"wxART_ARROW", 0, 0, 18, 18},
          {"wxART_ARROW_UP", 18, 0, 18, 18},
          {"wxART_ARROW_UP_P", 18, 18, 18, 18},
          {"wxART_ARROW_UP_D", 18, 36, 18, 18},
          {"wxART_ARROW_DOWN", 36, 0, 18, 18},
          {"wxART_ARROW_DOWN_P", 36, 18, 18, 18},
          {"wxART_ARROW_DOWN_D", 36, 36, 18, 18}}},
        {"Status.png", {{"wxART_WARNING", 0, 0, 18, 18}}},
        {"eyes.png", {{"wxART_EYE_S_N", 0, 0, 14, 14}, {"wxART_EYE_S_P", 14, 0, 14, 14}}},
        {"Kilroys.png", {{"wxART_KILROY_S_N", 0, 0, 12, 12}, {"wxART_KILROY_S_P", 12, 0, 12, 12}}},
        {"ParameterIcon.png",
         {{"wxART_LINK_N", 0, 0, 18, 18},
          {"wxART_LINK_P", 18, 0, 18, 18},
          {"wxART_LINK_D", 36, 0, 18, 18},
          {"wxART_LOCK_N", 0, 18, 18, 18},
          {"wxART_LOCK_P", 18, 18, 18, 18},
          {"wxART_LOCK_D", 36, 18, 18, 18}}},
        {"Selector.png", {{"wxART_SELECTOR_N", 0, 0, 14, 14}, {"wxART_SELECTOR_P", 14, 0, 14, 14}}},
        {"Times.png",
         {{"wxART_TIME_N", 0, 0, 18, 18},
          {"wxART_TIME_P", 18, 0, 18, 18},
          {"wxART_ARROW_N", 0, 18, 18, 18},
          {"wxART_ARROW_P", 18, 18, 18, 18}}},
        {"Pin.png",
         {{"wxART_UNPIN_N", 0, 0, 20, 20},
          {"wxART_UNPIN_P", 20, 0, 20, 20},
          {"wxART_PIN_N", 0, 20, 20, 20},
          {"wxART_PIN_P", 20, 20, 20, 20}}},
        {"OpenClose.png",
         {{"wxART_OPEN", 0, 0, 18, 18}, {"wxART_CLOSE", 18, 0, 18, 18}, {"wxART_DROPDOWN", 36, 0, 18, 18}}},
        {"ParamButtons.png",
         {{"wxART_LEFT_P", 0, 0, 18, 18},
          {"wxART_LEFT_N", 0, 18, 18, 18},
          {"wxART_RIGHT_P", 18, 0, 18, 18},
          {"wxART_RIGHT_N", 18, 18, 18, 18},
          {"wxART_CHECK", 36, 0, 18, 18},
          {"wxART_UNCHECK", 36, 18, 18, 18}}},
        {"Navigator.png",
         {{"wxART_NAVI_N", 0, 0, 18, 18},       {"wxART_NAVI_P", 0, 18, 18, 18},
          {"wxART_NAVI_H_N", 18, 0, 18, 18},    {"wxART_NAVI_H_P", 18, 18, 18, 18},
          {"wxART_GRID_N", 36, 0, 18, 18},      {"wxART_GRID_P", 36, 18, 18, 18},
          {"wxART_GRID_H_N", 54, 0, 18, 18},    {"wxART_GRID_H_P", 54, 18, 18, 18},
          {"wxART_GUIDE_N", 72, 0, 18, 18},     {"wxART_GUIDE_P", 72, 18, 18, 18},
          {"wxART_GUIDE_H_N", 90, 0, 18, 18},   {"wxART_GUIDE_H_P", 90, 18, 18, 18},
          {"wxART_LIGHT_N", 108, 0, 18, 18},    {"wxART_LIGHT_P", 108, 18, 18, 18},
          {"wxART_LIGHT_H_N", 126, 0, 18, 18},  {"wxART_LIGHT_H_P", 126, 18, 18, 18},
          {"wxART_LOUPE_N", 144, 0, 18, 18},    {"wxART_LOUPE_P", 144, 18, 18, 18},
          {"wxART_LOUPE_H_N", 162, 0, 18, 18},  {"wxART_LOUPE_H_P", 162, 18, 18, 18},
          {"wxART_PIVOT_N", 180, 0, 18, 18},    {"wxART_PIVOT_P", 180, 18, 18, 18},
          {"wxART_PIVOT_H_N", 198, 0, 18, 18},  {"wxART_PIVOT_H_P", 198, 18, 18, 18}}},
        {"Splitter.png",
         {{"wxART_SPLITTER_H", 0, 0, 18, 18},
          {"wxART_SPLITTER_V", 18, 0, 18, 18},
          {"wxART_SPLITTER_D", 36, 0, 18, 18},
          {"wxART_SPLITTER_H_P", 0, 18, 18, 18},
          {"wxART_SPLITTER_V_P", 18, 18, 18, 18},
          {"wxART_SPLITTER_D_P", 36, 18, 18, 18}}},
        {"Zoom.png",
         {{"wxART_ZOOM_P", 0, 0, 18, 18},
          {"wxART_ZOOM_M", 18, 0, 18, 18},
          {"wxART_ZOOM_P_P", 0, 18, 18, 18},
          {"wxART_ZOOM_M_P", 18, 18, 18, 18}}},
        {"SearchZoom.png",
         {{"wxART_SEARCH", 0, 0, 54, 54},
          {"wxART_ZOOM_PLUS", 54, 0, 54, 54},
          {"wxART_ZOOM_MINUS", 108, 0, 54, 54},
          {"wxART_ZOOM_AUTO", 162, 0, 54, 54}}},
        {"HideShow.png",
         {{"wxART_HIDE", 0, 0, 18, 18},
          {"wxART_SHOW", 18, 0, 18, 18},
          {"wxART_HIDE_P", 0, 18, 18, 18},
          {"wxART_SHOW_P", 18, 18, 18, 18},
          {"wxART_HIDE_GL", 0, 36, 18, 18},
          {"wxART_SHOW_GL", 18, 36, 18, 18}}},
        {"SmallButtons.png",
         {{"wxART_CLOSE_PANEL", 0, 0, 18, 18},
          {"wxART_CLOSE_PANEL_P", 0, 18, 18, 18},
          {"wxART_CLOSE_PANEL_D", 0, 36, 18, 18},
          {"wxART_CLEAR_PANEL", 18, 0, 18, 18},
          {"wxART_CLEAR_PANEL_P", 18, 18, 18, 18},
          {"wxART_CLEAR_PANEL_D", 18, 36, 18, 18},
          {"wxART_FONT", 36, 0, 18, 18},
          {"wxART_FONT_P", 36, 18, 18, 18},
          {"wxART_FONT_D", 36, 36, 18, 18}}},
        {"Cancel.png", {{"wxART_ABORT", 0, 0, 18, 18}}},
        {"Lights.png",
         {{"wxART_NEW_LAMP", 0, 0, 48, 48},
          {"wxART_LIGHT_0", 48, 0, 48, 48},
          {"wxART_LIGHT_1", 96, 0, 48, 48},
          {"wxART_LIGHT_2", 144, 0, 48, 48}}},
        {"NewItems.png",
         {{"wxART_NEW_CAMERA", 0, 0, 48, 48},
          {"wxART_NEW_WORLD", 48, 0, 48, 48},
          {"wxART_NEW_TEXT", 96, 0, 48, 48}}},
        {"EmptyNew.png", {{"wxART_NEW_EMPTY", -1, -1, -1, -1}}},
        {"TimeSliderSmall.png",
         {{"wxART_TIMESLIDER_SMALL", 0, 2, 9, 11},
          {"wxART_MIN_SMALL", 9, 0, 6, 15},
          {"wxART_MAX_SMALL", 15, 0, 6, 15},
          {"wxART_REGION", 21, 8, 21, 7}}},
        {"TimeSlider.png",
         {{"wxART_TIMESLIDER", 0, 2, 15, 18},
          {"wxART_MIN", 15, 0, 6, 22},
          {"wxART_MAX", 21, 0, 6, 22},
          {"wxART_NAVISLIDER", 27, 2, 15, 18}}},
        {"TimelineIcon.png",
         {{"wxART_TLICON_LINEAR_N", 0, 0, 9, 9},
          {"wxART_TLICON_LINEAR_P", 0, 9, 9, 9},
          {"wxART_TLICON_LINEAR_D", 0, 18, 9, 9},
          {"wxART_TLICON_STEP_N", 9, 0, 9, 9},
          {"wxART_TLICON_STEP_P", 9, 9, 9, 9},
          {"wxART_TLICON_STEP_D", 9, 18, 9, 9},
          {"wxART_TLICON_HERMITE_AUTO_N", 18, 0, 9, 9},
          {"wxART_TLICON_HERMITE_AUTO_P", 18, 9, 9, 9},
          {"wxART_TLICON_HERMITE_AUTO_D", 18, 18, 9, 9},
          {"wxART_TLICON_HERMITE_EASE_N", 27, 0, 9, 9},
          {"wxART_TLICON_HERMITE_EASE_P", 27, 9, 9, 9},
          {"wxART_TLICON_HERMITE_EASE_D", 27, 18, 9, 9},
          {"wxART_TLICON_AUTO", 36, 0, 9, 9}}},
        {"Panels.png",
         {{"wxART_TIMELINE", 0, 0, 14, 14},
          {"wxART_OUTLINER", 14, 0, 14, 14},
          {"wxART_GRAPH", 28, 0, 14, 14},
          {"wxART_VIEW3D", 42, 0, 14, 14},
          {"wxART_PROPERTY", 56, 0, 14, 14},
          {"wxART_COLOR_CURVE", 70, 0, 14, 14},
          {"wxART_CONSOLE", 84, 0, 14, 14},
          {"wxART_TEXT", 98, 0, 14, 14}}},
        {"SelectorAlpha.png", {{"wxART_ALPHA_OFF", 0, 0, 22, 22}, {"wxART_ALPHA_ON", 22, 0, 22, 22}}},
    };
    return table;
}

// Icons are small: larger requests, and source spans beyond this, are refused.
const int kMaxEdge = 4096;
// GetAverage steps one source pixel at a time, so this bounds its loop count per axis.
const float kMaxSpan = 1.0e6f;

// Channel offsets into the RGB plane; -1 reads the alpha plane.
enum { CH_RED = 0, CH_GREEN = 1, CH_BLUE = 2, CH_ALPHA = -1 };

// Weighted mean of one channel over the float rectangle from (x0, y0) to (x1, y1). Each step
// advances by one from the start, and its weight is the distance to the next whole pixel boundary,
// clipped at the far edge. For example, x0 = 0 and x1 = 1.5 give column 0 a weight of 1 and column
// 1 a weight of 0.5. Rows above or below the image add weight with value 0. Columns outside the
// image are clamped to the edge column instead.
float GetAverage(wxImage& image, int channel, float x0, float y0, float x1, float y1)
{
    if (!image.IsOk()) return 0.0f;
    const int width = image.GetWidth(), height = image.GetHeight();
    const unsigned char* rgb = image.GetData();
    // Without an alpha plane, the alpha channel reads as 255 (opaque) below.
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    // A null or empty image gives 0 for every channel.
    if (!rgb || width <= 0 || height <= 0) return 0.0f;
    // The loops step by one pixel: a band of absurd height (or NaN) would never end.
    if (!(x1 - x0 < kMaxSpan) || !(y1 - y0 < kMaxSpan)) return 0.0f;
    // total sums the weights and sum sums weight times value, so the result is sum / total.
    float total = 0.0f, sum = 0.0f;
    for (float y = y0; y < y1; y += 1.0f) {
        // The vertical weight of this row step: up to the next whole row, or up to y1 when that
        // comes first.
        float wy = std::min(y1, (float)(MyArtProvider::floor(y) + 1)) - y;
        int r = (int)y;
        // GetSmallImageLinear asks for y bands outside the sheet when the aspect ratios differ.
        // Those bands become 0 here, which is black and, in the alpha plane, transparent.
        if (r < 0 || r >= height) {
            total += (x1 - x0) * wy;  // rows outside the sheet count as 0
            continue;
        }
        for (float x = x0; x < x1; x += 1.0f) {
            float next = (float)(MyArtProvider::floor(x) + 1);
            float wx = next > x1 ? x1 - x : next - x;
            int c = (int)x;
            if (c < 0) c = 0;
            if (c >= width) c = width - 1;
            // Index of the pixel in the single-byte-per-pixel alpha plane. The RGB plane uses
            // three times it.
            size_t at = (size_t)r * (size_t)width + (size_t)c;
            float v;
            // The channel number doubles as the byte offset in the interleaved RGB triple. Only
            // CH_ALPHA reads the other plane.
            if (channel == CH_ALPHA)
                v = alpha ? alpha[at] : 255.0f;
            else
                v = rgb[at * 3 + (size_t)channel];
            total += wx * wy;
            sum += wx * wy * v;
        }
    }
    // An empty rectangle would give 0 / 0.
    if (!(total > 0.0f)) return 0.0f;
    return sum / total;
}

// Clamps to 0..255 and truncates rather than rounds, so 254.9 becomes 254. NaN fails the first
// test and becomes 0.
unsigned char ToByte(float v)
{
    if (!(v > 0.0f)) return 0;
    if (v >= 255.0f) return 255;
    return (unsigned char)(int)v;
}

}  // namespace

// The PNG handler is added only when none is registered, so that building a second provider does
// not register it twice. Until SetFrameIconSize succeeds, mFrameIconSize stays -1.
MyArtProvider::MyArtProvider(wxString dir) : mStrDir(dir), mFrameIconSize(-1)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    for (const ArtSheet& sheet : ArtTable())
        for (const ArtCell& c : sheet.cells) {
            // A whole-sheet entry is stored with wxDefaultPosition and wxDefaultSize. CreateBitmap
            // then skips the cut.
            if (c.w < 0)
                SetListItem(c.id, sheet.file, wxDefaultPosition, wxDefaultSize);
            else
                SetListItem(c.id, sheet.file, wxPoint(c.x, c.y), wxSize(c.w, c.h));
        }
    // This runs after the list is filled. Its result only matters to later requests made with the
    // frame-icon client.
    SetFrameIconSize();
}

MyArtProvider::~MyArtProvider() {}

// The four vectors grow together and must stay the same length, because CreateBitmap indexes all
// of them with the position it found in mVstrID. An id added here after one of the table's is
// never reached, since lookup stops at the first match.
void MyArtProvider::SetListItem(wxString id, wxString file, wxPoint position, wxSize size)
{
    mVstrID.push_back(id);
    mVstrFile.push_back(file);
    mVPos.push_back(position);
    mVSize.push_back(size);
}

void MyArtProvider::SetFrameIconSize()
{
    // The width of whatever bitmap the provider stack gives for this id and client. If none is
    // valid, the size stays -1.
    wxBitmap bmp = wxArtProvider::GetBitmap("wxART_WARNING", "wxART_FRAME_ICON_C", wxDefaultSize);
    if (bmp.IsOk()) mFrameIconSize = bmp.GetWidth();
}

// Called by the toolkit's art-provider stack. A null bitmap tells the stack to ask the next
// provider. The sheet is read from disk on every call; nothing is cached.
wxBitmap MyArtProvider::CreateBitmap(const wxArtID& id, const wxArtClient& client, const wxSize& size)
{
    wxSize wanted = size;
    // Frame icons ignore the requested size. With mFrameIconSize still -1, wanted becomes (-1,
    // -1), which equals wxDefaultSize, so the cell is returned at its own size.
    if (client == "wxART_FRAME_ICON_C") wanted = wxSize(mFrameIconSize, mFrameIconSize);

    size_t n = 0;
    while (n < mVstrID.size() && mVstrID[n] != id) ++n;
    // Unknown ids are left to the other providers.
    if (n == mVstrID.size()) return wxNullBitmap;

    wxString path = mStrDir + "/Resource/ICONS/" + mVstrFile[n];
    wxImage image;
    {
        // wxLogNull only silences toolkit log output while it is in scope. The stderr line below
        // still reports the path.
        wxLogNull quiet;  // a missing sheet must not open a message box per icon
        if (!image.LoadFile(path, wxBITMAP_TYPE_ANY) || !image.IsOk()) {
            std::fprintf(stderr, "Icon sheet cannot be read: %s\n", (const char*)path.utf8_str());
            return wxNullBitmap;
        }
    }
    if (mVSize[n] != wxDefaultSize) {
        wxRect cell(mVPos[n], mVSize[n]);
        // GetRight and GetBottom are the last pixel inside the cell. For example, the repeat cell
        // at x 96 with width 24 needs a sheet at least 120 pixels wide.
        if (cell.x < 0 || cell.y < 0 || cell.width <= 0 || cell.height <= 0 ||
            cell.GetRight() >= image.GetWidth() || cell.GetBottom() >= image.GetHeight()) {
            std::fprintf(stderr, "Icon sheet %s is too small for %s\n", (const char*)path.utf8_str(),
                         (const char*)id.utf8_str());
            return wxNullBitmap;
        }
        image = image.GetSubImage(cell);
    }
    // A size given in one dimension only keeps the cell's own size in the other.
    if (wanted != wxDefaultSize) {
        // For example, a request of (24, -1) on a 48 by 48 cell becomes (24, 48).
        if (wanted.x <= 0) wanted.x = image.GetWidth();
        if (wanted.y <= 0) wanted.y = image.GetHeight();
    }
    // Returns the cell unscaled when no size was asked for, or when it already has the asked size.
    if (wanted == wxDefaultSize || wanted == image.GetSize()) return wxBitmap(image);
    // Refuses any requested edge above 4096 pixels.
    if (wanted.x > kMaxEdge || wanted.y > kMaxEdge) return wxNullBitmap;

    wxImage small = GetSmallImageLinear(image, wanted);
    if (!small.IsOk()) return wxNullBitmap;
    return wxBitmap(small);
}

// Replaces a mask colour with an alpha plane: pixels of exactly the mask colour get 0, and all
// others get 255. Any existing alpha plane is replaced.
void MyArtProvider::ConvertMaskToAlpha(wxImage& image)
{
    if (!image.IsOk() || !image.HasMask()) return;
    if (image.HasAlpha()) std::printf("!!");
    const int w = image.GetWidth(), h = image.GetHeight();
    // malloc is required because SetAlpha with static data false hands the buffer to wxImage,
    // which releases it with free. If the allocation fails, the image keeps its mask.
    unsigned char* alpha = (unsigned char*)std::malloc((size_t)w * (size_t)h);
    if (!alpha) return;
    const unsigned char mr = image.GetMaskRed(), mg = image.GetMaskGreen(), mb = image.GetMaskBlue();
    const unsigned char* rgb = image.GetData();
    for (size_t i = 0; i < (size_t)w * (size_t)h; ++i) {
        const unsigned char* p = rgb + i * 3;
        alpha[i] = (p[0] == mr && p[1] == mg && p[2] == mb) ? 0 : 255;
    }
    image.SetAlpha(alpha, false);  // the image owns the plane from here on
    image.SetMask(false);
}

// Every output column maps straight onto the full source width. Rows are scaled about the sheet's
// vertical centre by ratio, which keeps the aspect ratio. For a 48 by 48 sheet at 24 by 12, ratio
// is 2 and row 0 spans y -24 to -16, so top and bottom bands fall outside and read as 0. At 12 by
// 24, ratio is 0.5 and the rows cover only y 12 to 36, the middle half.
wxImage MyArtProvider::GetSmallImageLinear(wxImage& image, wxSize size)
{
    if (!image.IsOk()) return wxNullImage;
    // The mask becomes alpha first, so that masked pixels blend as transparency. The caller's
    // image is changed too.
    ConvertMaskToAlpha(image);
    const int w = size.x, h = size.y;
    const int sw = image.GetWidth(), sh = image.GetHeight();
    // Nothing to average from or into: no division by a zero size.
    if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return wxNullImage;
    const float ratio = ((float)w / (float)h) / ((float)sw / (float)sh);

    unsigned char* rgb = (unsigned char*)std::malloc((size_t)w * (size_t)h * 3);
    if (!rgb) return wxNullImage;
    unsigned char* alpha = nullptr;
    // There is an alpha plane only when the source has one after the mask conversion. If this
    // allocation fails, the result has no alpha.
    if (image.HasAlpha()) alpha = (unsigned char*)std::malloc((size_t)w * (size_t)h);

    for (int j = 0; j < h; ++j) {
        // The y band is computed in double, then stored as float, because GetAverage takes floats.
        const float y0 = (float)((((double)j / h - 0.5) * ratio + 0.5) * sh);
        const float y1 = (float)((((double)(j + 1) / h - 0.5) * ratio + 0.5) * sh);
        for (int i = 0; i < w; ++i) {
            const float x0 = (float)i / (float)w * (float)sw;
            const float x1 = (float)(i + 1) / (float)w * (float)sw;
            size_t at = (size_t)j * (size_t)w + (size_t)i;
            rgb[at * 3 + 0] = ToByte(GetAverageRed(image, x0, y0, x1, y1));
            rgb[at * 3 + 1] = ToByte(GetAverageGreen(image, x0, y0, x1, y1));
            rgb[at * 3 + 2] = ToByte(GetAverageBlue(image, x0, y0, x1, y1));
            if (alpha) alpha[at] = ToByte(GetAverageAlpha(image, x0, y0, x1, y1));
        }
    }
    // Passing false hands both malloc'd buffers to the new wxImage, which frees them.
    if (alpha) return wxImage(w, h, rgb, alpha, false);
    return wxImage(w, h, rgb, false);
}

// These four wrappers differ only in the channel they pass to GetAverage. Each returns a value
// from 0 to 255, or 0 for an invalid image.
float MyArtProvider::GetAverageRed(wxImage& image, float x0, float y0, float x1, float y1)
{
    return GetAverage(image, CH_RED, x0, y0, x1, y1);
}

float MyArtProvider::GetAverageGreen(wxImage& image, float x0, float y0, float x1, float y1)
{
    return GetAverage(image, CH_GREEN, x0, y0, x1, y1);
}

float MyArtProvider::GetAverageBlue(wxImage& image, float x0, float y0, float x1, float y1)
{
    return GetAverage(image, CH_BLUE, x0, y0, x1, y1);
}

float MyArtProvider::GetAverageAlpha(wxImage& image, float x0, float y0, float x1, float y1)
{
    return GetAverage(image, CH_ALPHA, x0, y0, x1, y1);
}

// Used by GetAverage to find the next pixel boundary. Non-negative values truncate, so 2.7 gives
// 2. Negative values give minus the truncated magnitude, minus one, so -0.5 gives -1.
int MyArtProvider::floor(float v)
{
    if (v >= 0.0f) return (int)v;
    return -(int)(-v) - 1;
}
