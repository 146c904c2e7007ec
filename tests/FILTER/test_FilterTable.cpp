// The filter kind table: every row complete and its creator making a filter of its own class,
// which the stack then writes under that class name.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "FILEIO/clsProjectReader.h"
#include "FILTER/clsFilterBase.h"
#include "FILTER/clsFilterCtrl.h"
#include "FILTER/clsFilterTable.h"
#include "support/ModelRegistryFixture.h"

namespace {

class FilterTable : public ModelRegistryFixture {};

}  // namespace

TEST_F(FilterTable, EveryRowIsCompleteAndMakesItsOwnClass)
{
    const std::vector<FilterKindRow_cls>& rows = FilterTable_cls::GetVRows();
    ASSERT_EQ(rows.size(), (size_t)(ID_MENU_ADD_FILTER_LAST - ID_MENU_ADD_FILTER_FIRST + 1));
    std::set<wxString> classes, names;
    for (size_t i = 0; i < rows.size(); ++i) {
        const FilterKindRow_cls& row = rows[i];
        const wxString className = row.mpClassName ? row.mpClassName : "";
        SCOPED_TRACE(className);
        EXPECT_TRUE(className.EndsWith("_cls"));
        EXPECT_TRUE(row.mpLabel && *row.mpLabel);
        EXPECT_TRUE(row.mpDefaultName && *row.mpDefaultName);
        EXPECT_TRUE(row.mpPrograms && *row.mpPrograms);
        // One id per row, in table order, all inside the range the page's menu handler takes.
        EXPECT_EQ(row.mMenuId, ID_MENU_ADD_FILTER_FIRST + (int)i);
        EXPECT_TRUE(row.mDepth == kFilterDepthNone || row.mDepth == kFilterDepthBeside ||
                    row.mDepth == kFilterDepthInstead);
        EXPECT_TRUE(classes.insert(className).second) << "class twice";
        EXPECT_TRUE(names.insert(row.mpDefaultName).second) << "default name twice";
        EXPECT_EQ(FilterTable_cls::GetPCRow(className), &row);
        EXPECT_EQ(FilterTable_cls::GetPCRowFromMenuId(row.mMenuId), &row);

        ASSERT_NE(row.mpNew, nullptr);
        FilterBase_cls* made = row.mpNew("Made");
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetStrAttributeName(), className);
        EXPECT_EQ(made->GetStrName(), "Made");
        Attribute_cls::Delete(made);
    }
    EXPECT_EQ(FilterTable_cls::GetPCRow("Nothing_cls"), nullptr);
    EXPECT_EQ(FilterTable_cls::GetPCNew("FilterBase_cls", "X"), nullptr);
    EXPECT_EQ(FilterTable_cls::GetPCRowFromMenuId(ID_MENU_ADD_FILTER_LAST + 1), nullptr);
    // The programs the passes run, each once.
    EXPECT_EQ(FilterTable_cls::GetVstrProgram(),
              (std::vector<wxString>{"Exposure", "Blur", "FocalBlur", "FocalBlurB", "Glare", "RemoveAlpha", "Overlay",
                                     "SSAO", "Depth"}));
}

TEST_F(FilterTable, TheRowsKeepTheMenuAndTheProjectWords)
{
    // Menu ids, class names and default names are what projects and the page have always used.
    wxArrayString kinds;
    for (const FilterKindRow_cls& k : FilterTable_cls::GetVRows())
        kinds.Add(wxString::Format("%d %s %s %s", k.mMenuId, k.mpClassName, k.mpDefaultName, k.mpLabel));
    EXPECT_EQ(wxJoin(kinds, ','),
              "6162 Exposure_cls Exposure Exposure,6163 Blur_cls Blur Blur,6164 FocalBlur_cls FocalBlur Focal Blur,"
              "6165 Glare_cls Glare Glare,6166 RemoveAlpha_cls Remove Alpha Remove Alpha,"
              "6167 Overlay_cls Overlay Overlay,6168 Legend_cls Legend Legend,6169 SSAO_cls SSAO SSAO,"
              "6170 FilterDepth_cls Depth Buffer Depth Buffer");

    // Every kind goes through the stack's text and comes back as itself.
    FilterCtrl_cls* stack = ClassProvider_cls::GetPCFilterCtrl();
    for (const FilterKindRow_cls& k : FilterTable_cls::GetVRows()) stack->AddFilterCommand(k.mpClassName, k.mpDefaultName);
    wxString text;
    stack->Serialize(text);
    stack->Clear();
    const wxScopedCharBuffer bytes = text.utf8_str();
    unsigned char* buf = new unsigned char[bytes.length() + 1];  // the reader frees it
    std::memcpy(buf, bytes.data(), bytes.length() + 1);
    ClassProvider_cls::GetPCProjectReader()->ReadProject(buf, false);
    ASSERT_EQ(stack->mLpCFilter.size(), FilterTable_cls::GetVRows().size());
    size_t i = 0;
    for (FilterBase_cls* f : stack->mLpCFilter) {
        EXPECT_EQ(f->GetStrAttributeName(), FilterTable_cls::GetVRows()[i].mpClassName);
        EXPECT_EQ(f->GetStrName(), FilterTable_cls::GetVRows()[i].mpDefaultName);
        ++i;
    }
}
