/*
 * Shows a read-only text about the linked object, wrapped to the page's width, below an index
 * panel built for particles and volume boxes. UpdatePanels stores the object's raw text in
 * mStrInfo. ShowInfo wraps that text with GetStrWrapped to the width from GetWrapWidth and sets
 * the label only when the result differs. CheckLineNumber then fits the page's height when the
 * number of lines changes. Size events of the page and of the property window, and show events,
 * wrap the text again; mbWrapping keeps a rewrap from being re-entered by the size events it
 * causes itself. The ID search commits the typed ID, asks the particle for its index, and reports
 * through msfnShowMessage.
 */
#include "MAINCANVAS/PROPERTY/clsPropertyInfo.h"

#include <wx/arrstr.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <vector>

#include "CORE/clsFlagScope.h"
#include "MAINCANVAS/PROPERTY/clsProperty.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SCENEOBJ/DATAVIEWER/clsStreamline.h"
#include "SCENEOBJ/DATAVIEWER/clsHeightField.h"
#include "SCENEOBJ/DATAVIEWER/clsVolumeBox.h"
#include "SCENEOBJ/clsMeshObj.h"
#include "WIDGETCTRL/DATAPANEL/clsParticlePanel.h"
#include "WIDGETCTRL/DATAPANEL/clsHeightFieldPanel.h"
#include "WIDGETCTRL/DATAPANEL/clsVolumeBoxPanel.h"
#include "WIDGETCTRL/EX/clswxDialogEX.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"

// A function pointer, so that the search's answer can be sent somewhere other than a dialog. It
// starts as wxDialogEX::ShowMessage.
void (*PropertyInfo_cls::msfnShowMessage)(const wxString& text, const wxString& title) = wxDialogEX::ShowMessage;

namespace {

// Narrower than this the page is not laid out yet (or hidden): the text waits unwrapped.
const int kLeastWrapWidth = 40;

}  // namespace

// Only the search button goes through the table. Size and show are bound in the constructor,
// because the property window's own size events must reach this page too.
wxBEGIN_EVENT_TABLE(PropertyInfo_cls, wxPanelEX)
    EVT_BUTTON(ID_BTN_PARTICLE_SEARCH_ID, PropertyInfo_cls::OnIDSearch)
wxEND_EVENT_TABLE()

PropertyInfo_cls::PropertyInfo_cls(Property_cls* owner, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanelEX(owner, id, pos, size, style), PropertyBase_cls(owner)
{
    SetPanelType(_PANEL_PROPERTY_INFO, _PANEL_UNDEFINED);
    InitPage(this);
    SetToDefaultParam();

    mpCSizer = new wxBoxSizer(wxVERTICAL);
    // The placeholder "Info" stays until the first refresh supplies the object's text.
    mpCStaticInfo = new wxStaticText(this, wxID_ANY, "Info", wxDefaultPosition, wxDefaultSize, 0);
    // The text takes the page's width and wraps to it: its own width must not widen the page.
    mpCStaticInfo->SetMinSize(wxSize(kLeastWrapWidth, -1));
    mpCSizer->Add(GetNewPCBoxSizerInfoWithItems(this), 0, wxEXPAND);
    // With proportion 1 the text takes the height left over. The pane, inserted at index 1, sits
    // between the header and the text.
    mpCSizer->Add(mpCStaticInfo, 1, wxEXPAND);
    SetSizerAndFit(mpCSizer);
    Bind(wxEVT_SIZE, &PropertyInfo_cls::OnSize, this);
    Bind(wxEVT_SHOW, &PropertyInfo_cls::OnShow, this);
    // The wrap width also depends on the property window's client width, so the page listens to
    // the window's resizes. The destructor undoes exactly this binding.
    owner->Bind(wxEVT_SIZE, &PropertyInfo_cls::OnSize, this);
    LinkToActive();
    // The text of a new page comes with the next refresh; ask for one.
    if (GetPCLinkedObj()) ClassProvider_cls::UpdatePanels(GetName());
}

PropertyInfo_cls::~PropertyInfo_cls()
{
    // Unbinding removes this page's handler from the owner before the page is destroyed;
    // afterwards the owner's size events would call into a destroyed object.
    if (mpCProperty) mpCProperty->Unbind(wxEVT_SIZE, &PropertyInfo_cls::OnSize, this);
}

void PropertyInfo_cls::SetToDefaultParam()
{
    mCConfList.Clear();
    mCConfList.SetTag("PropertyInfo");
    DeclareLinkItems();
}

void PropertyInfo_cls::Disconnect()
{
    // The raw text is cleared before the label, so a later resize has nothing stale to rewrap.
    mStrInfo.clear();
    // An empty label is not set again, so emptying an already empty page causes no relayout.
    if (!mpCStaticInfo->GetLabelText().empty()) mpCStaticInfo->SetLabelText("");
    PropertyBase_cls::Disconnect();
}

void PropertyInfo_cls::Reconnect()
{
    SceneObj_cls* object = BeginReconnect();
    if (!object) return;
    // Only particles and volume boxes get an index panel. Other classes keep an empty pane and
    // show the text alone.
    if (object->IsSameAs("Particle_cls")) ConnectParticle(static_cast<Particle_cls*>(object));
    if (object->IsSameAs("VolumeBox_cls")) ConnectVolume(static_cast<VolumeBox_cls*>(object));
    FinishReconnect();
}

void PropertyInfo_cls::ConnectParticle(Particle_cls* particle)
{
    AddPanel(ParticlePanel_cls::GetPCNewPanelInfo(*particle, mpCMNumPain), "Particle.InfoIndex");
    mpCMNumPain->LayoutNumPanels(false);
    Layout();
}

void PropertyInfo_cls::ConnectVolume(VolumeBox_cls* box)
{
    AddPanel(VolumeBoxPanel_cls::GetPCNewPanelInfo(*box, mpCMNumPain), "Volume.InfoIndex");
    mpCMNumPain->LayoutNumPanels(false);
    Layout();
}

wxString PropertyInfo_cls::GetStrInfoOf(SceneObj_cls* object)
{
    if (object->IsSameAs("Particle_cls")) return static_cast<Particle_cls*>(object)->GetStrInfo();
    if (object->IsSameAs("MeshObj_cls")) return static_cast<MeshObj_cls*>(object)->GetStrInfo();
    if (object->IsSameAs("VolumeBox_cls")) return static_cast<VolumeBox_cls*>(object)->GetStrInfo();
    if (object->IsSameAs("Streamline_cls")) return static_cast<Streamline_cls*>(object)->GetStrInfo();
    if (object->IsSameAs("HeightField_cls")) return static_cast<HeightField_cls*>(object)->GetStrInfo();
    return "Empty";
}

void PropertyInfo_cls::UpdatePanels(const wxString& tag)
{
    if (tag != GetName() && tag != "ALL") return;
    SceneObj_cls* object = GetPCLinkedObj();
    if (!object) {
        Disconnect();
        return;
    }
    // The unwrapped text is kept, so that a later width change can wrap it again without asking
    // the object.
    mStrInfo = GetStrInfoOf(object);
    ShowInfo();
}

int PropertyInfo_cls::GetWrapWidth() const
{
    // A page not shown waits in the window's holder at a width of no meaning.
    if (!IsShown()) return 0;
    int width = GetClientSize().x;
    // A page wider than the property window (for rows that need the room) scrolls sideways: the
    // text keeps to the window's width, read without scrolling.
    const wxWindow* window = mpCProperty;
    // The width is clamped only when the page sits directly in the property window. For example, a
    // page 600 wide in a window whose client area is 400 wide wraps its text to 400.
    if (window && GetParent() == window) width = std::min(width, window->GetClientSize().x);
    return width;
}

void PropertyInfo_cls::ShowInfo()
{
    // Recorded before wrapping, so that OnSize can tell whether the width actually moved since the
    // last wrap.
    const int width = GetWrapWidth();
    mnWrapWidth = width;
    // Below kLeastWrapWidth, including the 0 of a hidden page, the text stays unwrapped. Otherwise
    // widths are measured with the label's own text extent, so the breaks match its font.
    const wxString shown = width < kLeastWrapWidth ? mStrInfo : GetStrWrapped(mStrInfo, width, [this](const wxString& s) {
        return mpCStaticInfo->GetTextExtent(s).x;
    });
    // An unchanged result touches nothing, so repeated refreshes do not relayout the page.
    if (shown == mpCStaticInfo->GetLabelText()) return;
    Freeze();
    mpCStaticInfo->SetLabelText(shown);
    Thaw();
    // The line check can resize the page and its parent, which raises further size events; OnSize
    // and OnShow both run inside the mbWrapping guard.
    CheckLineNumber(shown);
}

void PropertyInfo_cls::OnSize(wxSizeEvent& event)
{
    event.Skip();
    // Fitting the page's height sizes it again, at the same width.
    if (mbWrapping || GetWrapWidth() == mnWrapWidth) return;
    // The guard stays set while ShowInfo runs, so size events that CheckLineNumber raises
    // meanwhile return at once.
    FlagScope_cls wrapping(mbWrapping);
    ShowInfo();
}

void PropertyInfo_cls::OnShow(wxShowEvent& event)
{
    event.Skip();
    // A show event wraps the text even at an unchanged width, because while the page was hidden
    // its text was shown unwrapped.
    if (mbWrapping) return;
    FlagScope_cls wrapping(mbWrapping);
    ShowInfo();
}

wxString PropertyInfo_cls::GetStrWrapped(const wxString& text, int width,
                                         const std::function<int(const wxString&)>& measure)
{
    // Trailing spaces are trimmed before measuring, so the spaces that close a piece do not count
    // against the width: "abc " fits wherever "abc" does.
    auto fits = [&](const wxString& s) {
        wxString shown = s;
        return measure(shown.Trim(true)) <= width;
    };
    // Each existing line is wrapped on its own, and its line feeds are kept between the results.
    const wxArrayString lines = wxSplit(text, '\n', '\0');
    wxString out;
    for (size_t l = 0; l < lines.size(); ++l) {
        if (l > 0) out += '\n';
        const wxString& line = lines[l];
        // A line that fits is copied whole, with its trailing spaces.
        if (fits(line)) {
            out += line;
            continue;
        }
        // Pieces end after a '/' or after a run of spaces: the places a line may break.
        std::vector<wxString> pieces;
        // Pieces end after a '/' or after the last space of a run. For example, "a  b/c" splits
        // into "a  ", "b/" and "c", so a run of spaces never starts a new line.
        wxString piece;
        for (size_t i = 0; i < line.length(); ++i) {
            const wxUniChar c = line[i];
            piece += c;
            if (c == '/' || (c == ' ' && (i + 1 == line.length() || line[i + 1] != ' '))) {
                pieces.push_back(piece);
                piece.clear();
            }
        }
        // Whatever follows the last break point forms the final piece.
        if (!piece.empty()) pieces.push_back(piece);
        wxString row;
        // The pieces are filled greedily: each joins the current row while the row still fits, and
        // otherwise the row is closed and the piece starts the next one.
        for (wxString p : pieces) {
            if (fits(row + p)) {
                row += p;
                continue;
            }
            // At the line's first piece the row is still empty, so no blank line is written.
            if (!row.empty()) out += row + '\n';
            while (!fits(p)) {
                // k starts at 1, so every pass cuts at least one character, and the loop ends even
                // when a single character is wider than the width. For example, at a width of
                // three characters "abcdefg" gives "abc" and "def", and "g" carries on as the row.
                size_t k = 1;
                while (k < p.length() && fits(p.Left(k + 1))) ++k;
                out += p.Left(k) + '\n';
                p = p.Mid(k);
            }
            row = p;
        }
        // The last row has no line feed of its own; the next line's separator supplies it.
        out += row;
    }
    return out;
}

void PropertyInfo_cls::CheckLineNumber(const wxString& text)
{
    // Counting line feeds is enough to compare line counts, since a text with n feeds has n + 1
    // lines.
    const int lines = (int)text.Freq('\n');
    if (lines != mnLineNumber) {
        // Only the height changes: the page takes its best height at its present width.
        SetSize(wxSize(GetSize().x, GetBestSize().y));
        if (wxWindow* parent = GetParent()) {
            parent->Layout();
            // The parent is laid out now, and a size event is queued for it, so its own size
            // handling runs again once this handler has returned.
            parent->GetEventHandler()->AddPendingEvent(wxSizeEvent(parent->GetSize(), parent->GetId()));
        }
    }
    mnLineNumber = lines;
}

wxString PropertyInfo_cls::GetStrIDSearch(long long index, long long id)
{
    // Any negative index means the particle found no such ID.
    if (index < 0) return _("Not Found");
    return wxString::Format("index:%lld ID:%lld", index, id);
}

void PropertyInfo_cls::OnIDSearch(wxCommandEvent& event)
{
    (void)event;
    SceneObj_cls* object = GetPCLinkedObj();
    // The search applies only to particles; for any other link the button does nothing.
    if (!object || !object->IsSameAs("Particle_cls")) return;
    Particle_cls* particle = static_cast<Particle_cls*>(object);
    // The ID the field shows is the one searched, confirmed with Enter or not.
    if (MultiInputPanel_cls* panel = mpCMNumPain ? mpCMNumPain->GetPCMNum("Particle.InfoIndex") : nullptr)
        panel->CommitTypedText(&particle->mCInfoID);
    // The typed ID has already been committed above, so the search and the ID reported below
    // agree.
    const long long index = particle->SearchID();
    msfnShowMessage(GetStrIDSearch(index, particle->mCInfoID.GetBodyINT()), _("ID Search"));
}
