/*
 * Builds and refreshes the particle format page's panels. The "Format.Main" panel binds the
 * format's own items directly. BuildRows turns a token list into one choice row per token and adds
 * "+", Up, Down and Delete buttons whose ids are a kind's base plus the row index. ProcButton maps
 * those ids back to a row and runs the matching format command. The Update functions push the
 * current tokens into the kept items, toggle the duplicate warning and refresh the values.
 */
#include "WIDGETCTRL/FORMAT/clsParticleFormatPanel.h"

#include <wx/intl.h>

#include <memory>

#include "SIMDATA/clsParticleFormat.h"
#include "WIDGETCTRL/EX/clsBitmapPanel.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"

namespace {

// Id bases of one list's buttons.
struct RowIds {
    // Per-kind id bases: row i's button has the id base + i.
    int remove, add, up, down;
};

// The rows of one token list: a choice per token and, for the rows the ids can address, its
// "+", Up, Down and Delete buttons. Returns the number of rows.
int BuildRows(MultiInputPanel_cls* panel, std::vector<std::unique_ptr<ConfItemUINT_cls>>& items,
              const wxArrayString& list, std::vector<wxString> choices, const RowIds& ids,
              int (*codeOf)(const wxString&, int), int type)
{
    // Items are kept from build to build: a panel that the page has not destroyed yet still
    // points at them.
    while (items.size() < list.size()) {
        // The item vector only grows. It may end up longer than the list, and only its first
        // list.size() entries are refreshed.
        items.emplace_back(new ConfItemUINT_cls);
        items.back()->mstrKey = "Row=";
        items.back()->mstrUpdateTag = "PROPERTY_FORMAT";
    }
    // codeOf turns each token into its choice index. The type matters only for body tokens.
    for (size_t i = 0; i < list.size(); i++) items[i]->SetBodyFromData(codeOf(list[i], type));
    const int rows = (int)list.size();
    // With no tokens, the panel has a single "+" with id ids.add, that is, an insert at row 0, and
    // the row count is 0.
    if (rows == 0) {
        panel->CombineBitmapPanel(ids.add, "+", 30, true);
        panel->FinishSetting();
        return 0;
    }
    // At the row limit, every "+" row is combined with false as its last argument instead of true.
    const bool full = rows >= PARTICLE_FORMAT_MAX_ROWS;
    std::vector<int> deleteRows, upRows, downRows;
    for (int i = 0; i < rows; i++) {
        // Rows at or past the limit get only their choice, because base + i would leave the id
        // range that ProcButton accepts.
        const bool buttons = i < PARTICLE_FORMAT_MAX_ROWS;
        panel->CombineSizer(buttons ? 5 : 1, wxString::Format("%d", i), true);
        // The choice list is set again before every row so that each row's item gets it.
        panel->SetChoiceList((unsigned)choices.size(), choices.data());
        // The row's choice carries no command of its own: the page turns a change of it into
        // the list's update command.
        panel->mbNextNoUndo = true;
        panel->CombineConfItem(*items[(size_t)i], "", true);
        if (!buttons) continue;
        // A drawn "+" stays legible at 30 pixels, where a toolkit button has no room left for it.
        panel->CombineBitmapPanel(ids.add + i, "+", 30, !full);
        upRows.push_back(panel->CombineBitmapPanel(ids.up + i, "Up", 22, true));
        downRows.push_back(panel->CombineBitmapPanel(ids.down + i, "Down", 22, true));
        deleteRows.push_back(panel->CombineBitmapPanel(ids.remove + i, "Delete", 24, true));
    }
    panel->FinishSetting();
    // Dresses the buttons after FinishSetting, using the row indices collected above.
    ParticleFormatPanel_cls::SetBitmapInfo(panel, deleteRows, upRows, downRows);
    return rows;
}

// Takes an unused type so that its signature matches BodyCode's and BuildRows can call either one.
int HeaderCode(const wxString& token, int)
{
    return ParticleFormatTable_cls::GetTypeIndexHeader(token);
}

int BodyCode(const wxString& token, int type)
{
    return ParticleFormatTable_cls::GetTypeIndexBody(token, type);
}

// Restyles one bitmap button. A bad row index or a window that is not a BitmapPanel_cls is
// skipped. The old bitmaps are cleared first, so calling this again replaces the images instead of
// stacking them.
void DressButton(MultiInputPanel_cls* panel, int row, const char* normal, const char* pressed, const char* disabled,
                 int bx, int by, bool enable)
{
    if (row < 0 || (size_t)row >= panel->mVCInputItem.size()) return;
    BitmapPanel_cls* b = dynamic_cast<BitmapPanel_cls*>(panel->mVCInputItem[(size_t)row].mpCWindow);
    if (!b) return;
    b->mbSendEvent = true;
    b->mAstrBitmap.Clear();
    b->mAstrBitmapPressed.Clear();
    b->AddBitmapStr(normal, pressed);
    b->SetBitmapStrDisable(disabled);
    b->SetBorder(bx, by);
    b->Enable(enable);
    b->Refresh(false);
}

}  // namespace

MultiInputPanel_cls* ParticleFormatPanel_cls::GetPCNewPanelFormatMain(ParticleFormat_cls& format, wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, "Format.Main", false);
    panel->mLabelWidth = 100;
    wxString types[2] = {_("Ascii"), _("Binary")};
    wxString directions[2] = {_("Horizontal"), _("Vertical")};
    panel->CombineSizer(2, _("Type/Direction"), true);
    panel->SetChoiceList(2, types);
    panel->CombineConfItem(format.mCDataType, "", true);
    panel->SetChoiceList(2, directions);
    panel->CombineConfItem(format.mCArrayDirection, "", true);
    panel->CombineSizer(2, "", true);
    panel->CombineConfItem(format.mCPreSortByID, _("Do Sort by ID"), true);
    panel->CombineConfItem(format.mCRemoveDupli, _("Remove Dupli ID"), true);
    panel->FinishSetting();
    return panel;
}

MultiInputPanel_cls* ParticleFormatPanel_cls::GetPCNewPanelFormatHeader(ParticleFormat_cls& format, wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, "Header", false);
    panel->mbShowWarning = true;
    panel->mLabelWidth = 80;
    std::vector<wxString> choices;
    for (int c = 0; c < PFH_COUNT; c++) choices.push_back(ParticleFormatTable_cls::GetStrHeaderFromIndex(c));
    const RowIds ids = {ID_PARTICLE_HEADER_DELETE, ID_PARTICLE_HEADER_ADD, ID_PARTICLE_HEADER_UP,
                        ID_PARTICLE_HEADER_DOWN};
    // The count that BuildRows returns is stored on the format as its header row count.
    format.mNumHeaderRow = BuildRows(panel, format.mVCItemHeader, format.mAstrHeader, choices, ids, HeaderCode, 0);
    return panel;
}

MultiInputPanel_cls* ParticleFormatPanel_cls::GetPCNewPanelFormatBody(ParticleFormat_cls& format, wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, "Body", false);
    panel->mbShowWarning = true;
    panel->mLabelWidth = 80;
    // Any data type other than 1 builds the ASCII body.
    const int type = format.mCDataType.GetBodyINT() == 1 ? 1 : 0;
    std::vector<wxString> choices;
    const int n = type == 1 ? PFB_COUNT_BINARY : PFB_COUNT_ASCII;
    for (int c = 0; c < n; c++) choices.push_back(ParticleFormatTable_cls::GetStrBodyFromIndex(c, type));
    const RowIds ids = {ID_PARTICLE_BODY_DELETE, ID_PARTICLE_BODY_ADD, ID_PARTICLE_BODY_UP, ID_PARTICLE_BODY_DOWN};
    // Both body lists share mVCItemBody, so switching type reuses the same items.
    const wxArrayString& list = type == 1 ? format.mAstrBodyBinary : format.mAstrBodyAscii;
    format.mNumBodyRow = BuildRows(panel, format.mVCItemBody, list, choices, ids, BodyCode, type);
    // Records which type the body panel was built for.
    format.mNumBodyType = type;
    return panel;
}

void ParticleFormatPanel_cls::SetBitmapInfo(MultiInputPanel_cls* panel, std::vector<int> deleteRows,
                                            std::vector<int> upRows, std::vector<int> downRows)
{
    // Delete is always enabled. Up is disabled on the first buttoned row and Down on the last.
    // With three rows, Up is enabled on rows 1 and 2 and Down on rows 0 and 1.
    for (size_t k = 0; k < deleteRows.size(); k++)
        DressButton(panel, deleteRows[k], "wxART_CLOSE_PANEL", "wxART_CLOSE_PANEL_P", "wxART_CLOSE_PANEL_D", 4, 4,
                    true);
    for (size_t k = 0; k < upRows.size(); k++)
        DressButton(panel, upRows[k], "wxART_ARROW_UP", "wxART_ARROW_UP_P", "wxART_ARROW_UP_D", 3, 4, k != 0);
    for (size_t k = 0; k < downRows.size(); k++)
        DressButton(panel, downRows[k], "wxART_ARROW_DOWN", "wxART_ARROW_DOWN_P", "wxART_ARROW_DOWN_D", 3, 4,
                    k + 1 != downRows.size());
}

void ParticleFormatPanel_cls::CheckWarning(MNumPainBase_cls* pane, MultiInputPanel_cls* panel, bool show)
{
    if (!panel || !panel->mpCWarning) return;
    // Acts only when the warning's visibility actually changes, and then lays out the whole pane
    // again.
    if (panel->mpCWarning->IsShown() == show) return;
    panel->mpCWarning->Show(show);
    if (pane) pane->LayoutNumPanels(true);
}

void ParticleFormatPanel_cls::UpdateHeaderPanel(ParticleFormat_cls& format, MNumPainBase_cls* pane)
{
    MultiInputPanel_cls* panel = pane ? pane->GetPCMNum("Header") : nullptr;
    if (!panel) return;
    // Bounded by both sizes, since the kept items can outnumber the tokens.
    for (size_t i = 0; i < format.mVCItemHeader.size() && i < format.mAstrHeader.size(); i++)
        format.mVCItemHeader[i]->SetBodyFromData(ParticleFormatTable_cls::GetTypeIndexHeader(format.mAstrHeader[i]));
    CheckWarning(pane, panel, ParticleFormat_cls::HasDuplicatedToken(format.mAstrHeader));
    panel->UpdateValues(-1);
}

void ParticleFormatPanel_cls::UpdateBodyPanel(ParticleFormat_cls& format, MNumPainBase_cls* pane)
{
    MultiInputPanel_cls* panel = pane ? pane->GetPCMNum("Body") : nullptr;
    if (!panel) return;
    // A type other than 0 or 1 refreshes no items and hides the warning.
    const long long type = format.mCDataType.GetBodyINT();
    bool warning = false;
    if (type == 0 || type == 1) {
        const wxArrayString& list = type == 1 ? format.mAstrBodyBinary : format.mAstrBodyAscii;
        for (size_t i = 0; i < format.mVCItemBody.size() && i < list.size(); i++)
            format.mVCItemBody[i]->SetBodyFromData(ParticleFormatTable_cls::GetTypeIndexBody(list[i], (int)type));
        // An empty list never shows the warning.
        warning = !list.empty() && ParticleFormat_cls::HasDuplicatedToken(list);
    }
    CheckWarning(pane, panel, warning);
    panel->UpdateValues(-1);
}

bool ParticleFormatPanel_cls::ProcButton(ParticleFormat_cls& format, int id, const wxString& objectName)
{
    // Accepts ids from base up to base + PARTICLE_FORMAT_MAX_ROWS - 1. For example,
    // ID_PARTICLE_BODY_UP + 2 calls UpDownBodyCommand(2, name, -1). Up passes -1 and Down passes
    // +1.
    auto in = [id](int base) { return id >= base && id < base + PARTICLE_FORMAT_MAX_ROWS; };
    if (in(ID_PARTICLE_HEADER_DELETE)) format.DeleteHeaderCommand(id - ID_PARTICLE_HEADER_DELETE, objectName);
    else if (in(ID_PARTICLE_HEADER_ADD)) format.AddHeaderCommand(id - ID_PARTICLE_HEADER_ADD, objectName);
    else if (in(ID_PARTICLE_HEADER_UP)) format.UpDownHeaderCommand(id - ID_PARTICLE_HEADER_UP, objectName, -1);
    else if (in(ID_PARTICLE_HEADER_DOWN)) format.UpDownHeaderCommand(id - ID_PARTICLE_HEADER_DOWN, objectName, 1);
    else if (in(ID_PARTICLE_BODY_DELETE)) format.DeleteBodyCommand(id - ID_PARTICLE_BODY_DELETE, objectName);
    else if (in(ID_PARTICLE_BODY_ADD)) format.AddBodyCommand(id - ID_PARTICLE_BODY_ADD, objectName);
    else if (in(ID_PARTICLE_BODY_UP)) format.UpDownBodyCommand(id - ID_PARTICLE_BODY_UP, objectName, -1);
    else if (in(ID_PARTICLE_BODY_DOWN)) format.UpDownBodyCommand(id - ID_PARTICLE_BODY_DOWN, objectName, 1);
    else return false;
    return true;
}
