// Completion of the word before the caret: the Lua and GLSL word trees, the delimiters and
// quotes that decide where a word begins, member paths, calls with arguments, and object names
// after a double quote.
#include <gtest/gtest.h>

#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SCRIPT/clsAutoComplete.h"
#include "support/ModelRegistryFixture.h"

namespace {

// Words and dictionaries of a tree.
void Count(const Dictionary_cls& d, int& words, int& dictionaries)
{
    // Each call counts its own dictionary, so a root with no words gives 0 words and 1 dictionary,
    // as mode 7 expects.
    dictionaries++;
    for (const DictionaryItem_cls* item : d.mVItem) {
        words++;
        // Recursion goes only through items that own a sub dictionary.
        if (item->mPCSubDictionary) Count(*item->mPCSubDictionary, words, dictionaries);
    }
}

// full holds the candidates with the typed path in front, e.g. math.abs where candidates would
// hold only the member.
struct Outcome {
    wxString result;
    wxString word;
    wxString candidates;  // joined with ","
    wxString full;
};

Outcome Complete(AutoComplete_cls& engine, const wxString& line, int pos = -1)
{
    Outcome o;
    wxArrayString candidates, full;
    // A negative pos puts the caret at the end of the line, which most cases use.
    o.result = engine.AutoComplete(line, pos < 0 ? (int)line.length() : pos, candidates, full, o.word);
    o.candidates = wxJoin(candidates, ',');
    o.full = wxJoin(full, ',');
    return o;
}

TEST(AutoComplete, TreesHoldTheirWords)
{
    struct Case {
        int mode, words, dictionaries;
    };
    // Modes 0 and 1 are the Lua and GLSL trees used below; 151 words in 12 dictionaries and 60 in
    // 3.
    for (const Case& c : {Case{0, 151, 12}, Case{1, 60, 3}, Case{7, 0, 1}}) {
        AutoComplete_cls engine(c.mode);
        int words = 0, dictionaries = 0;
        Count(engine.mDictionaryWord, words, dictionaries);
        EXPECT_EQ(words, c.words) << c.mode;
        EXPECT_EQ(dictionaries, c.dictionaries) << c.mode;
    }
}

TEST(AutoComplete, LuaWordsMembersAndDelimiters)
{
    AutoComplete_cls lua(0);
    struct Case {
        const char* line;
        const char* result;
        const char* word;
        const char* candidates;  // null: not checked
    };
    // Each case is a line, the expected result, the word the engine took, and the candidates. A
    // single match completes fully (pri to print), several leave the typed word (e). Matching is
    // case sensitive (Print). A bracket or space inside a call leaves the whole line as the word,
    // and a closed quote pair does too. After an open quote the word starts at the last space, so
    // b completes to break.
    const Case cases[] = {
        {"pri", "print", "pri", "print"},
        {"mat", "math.", "mat", "math."},
        {"x = Data.Ob", "Data.Object(", "Data.Ob", "Object("},
        {"e", "e", "e", "else,elseif,end,error"},
        {"else", "else", "else", "else,elseif"},
        {"Ops", "", "Ops", nullptr},
        {"print(ma", "", "print(ma", ""},
        {"print( ma", "", "print( ma", ""},
        {"Print", "", "Print", ""},
        {"\"a b\" x", "", "\"a b\" x", ""},
        {"s \"a b", "break", "b", "break"},
        {"t = {ta", "table.", "ta", "table."},
        {"Data.Object(\"Cam\").GetV", "Data.Object(\"Cam\").GetV", "Data.Object(\"Cam\").GetV",
         "GetVisibility(),GetValidity()"},
        {"Data.ParamGroup(\"B\", \"Position\").SetL", "Data.ParamGroup(\"B\", \"Position\").SetLink",
         "Data.ParamGroup(\"B\", \"Position\").SetL", "SetLink"},
        {"Ops.ActiveObj.GetP", "Ops.ActiveObj.GetParameterLink(\"", "Ops.ActiveObj.GetP", nullptr},
    };
    for (const Case& c : cases) {
        const Outcome o = Complete(lua, c.line);
        EXPECT_EQ(o.result, c.result) << c.line;
        EXPECT_EQ(o.word, c.word) << c.line;
        // Null candidates skip the check where the list is long.
        if (c.candidates) {
            EXPECT_EQ(o.candidates, c.candidates) << c.line;
        }
    }
    // A word typed completely lists its members; a trailing dot keeps the path in front.
    const Outcome ops = Complete(lua, "Ops");
    // A complete word with members gives an empty result and lists them, calls ending in a
    // bracket.
    EXPECT_TRUE(ops.candidates.StartsWith("ActiveObj,AddPrimitive(,")) << ops.candidates;
    EXPECT_TRUE(ops.full.StartsWith("ActiveObj,")) << ops.full;
    const Outcome math = Complete(lua, "y = math.");
    EXPECT_EQ(math.result, "math.");
    EXPECT_EQ(math.word, "math.");
    // Every full entry keeps math. in front, from math.abs to math.ult.
    EXPECT_TRUE(math.full.StartsWith("math.abs,math.acos,")) << math.full;
    EXPECT_TRUE(math.full.EndsWith(",math.ult")) << math.full;
    // The caret in the middle of a line: only what stands before it counts.
    EXPECT_EQ(Complete(lua, "pri(x)", 3).result, "print");
    // An empty word lists the top level, members without their dot.
    const Outcome empty = Complete(lua, "x = ");
    EXPECT_EQ(empty.result, "");
    EXPECT_TRUE(empty.candidates.StartsWith("Ops,Data,This,assert,")) << empty.candidates;
}

TEST(AutoComplete, GlslWords)
{
    AutoComplete_cls glsl(1);
    // Five names share gl_F, so the result is just that prefix; names with members end in a dot.
    const Outcome f = Complete(glsl, " gl_F");
    EXPECT_EQ(f.result, "gl_F");
    EXPECT_EQ(f.candidates, "gl_FragCoord,gl_FragColor,gl_FrontLightProduct,gl_FrontMaterial.,gl_Fog.");
    // gl_Fo leaves only gl_Fog., completed with its dot.
    EXPECT_EQ(Complete(glsl, " gl_Fo").result, "gl_Fog.");
    EXPECT_EQ(Complete(glsl, "gl_Fog.").candidates, "color,density,end,start");
    EXPECT_EQ(Complete(glsl, "vec4 c = gl_FrontMaterial.sh").result, "gl_FrontMaterial.shininess");
    AutoComplete_cls none(5);
    // Mode 5 offers no words, so nothing completes.
    EXPECT_EQ(Complete(none, "pri").result, "");
}

class AutoCompleteObjects : public ModelRegistryFixture {};

TEST_F(AutoCompleteObjects, AfterAQuoteTheSceneNamesAreOffered)
{
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    // Two names begin with Cu, so the quoted word below has two candidates.
    scene->AppendPrimitiveCommand(1, "Cube");
    scene->AppendPrimitiveCommand(1, "Cup");
    scene->AppendSceneObjCommand("Camera", "Cam");
    AutoComplete_cls lua(0);
    // After an open quote the word starts past it and the candidates are scene object names; two
    // matches leave the result at Cu.
    const Outcome cu = Complete(lua, "Ops.AddPrimitive(\"Box\", \"Cu");
    EXPECT_EQ(cu.word, "Cu");
    EXPECT_EQ(cu.candidates, "Cube,Cup");
    EXPECT_EQ(cu.full, "Cube,Cup");
    EXPECT_EQ(cu.result, "Cu");
    // Only Cam begins with Ca, so it completes fully.
    EXPECT_EQ(Complete(lua, "Data.GetParent(\"Ca").result, "Cam");
    // In the second quoted argument, Ro completes to Rotation, a group of the named object.
    EXPECT_EQ(Complete(lua, "Data.ParamGroup(\"Cam\", \"Ro").result, "Rotation");
}

}  // namespace
