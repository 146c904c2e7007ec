/*
 * Completes the word before the cursor in a script editor from word trees, a Lua or a GLSL set
 * chosen by the constructor's mode. Each dictionary item has a name and may own a sub-dictionary,
 * whose items follow that name after a dot. AutoComplete finds where the word starts through the
 * delimiter scanners, splits it on dots into a path and walks the tree with FindCadidates. It
 * returns the candidates' longest common prefix with the path in front of it. A word that follows
 * a double quote is completed instead from the scene's object names, which are gathered again on
 * every such call.
 */
#include "SCRIPT/clsAutoComplete.h"

#include <initializer_list>

#include <wx/thread.h>

#include "CORE/clsClassProvider.h"
#include "CORE/clsParser.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"

// ---------------------------------------------------------------------------------------------
// Items and dictionaries

DictionaryItem_cls::DictionaryItem_cls(const wxString& name, Dictionary_cls* sub) : mName(name), mPCSubDictionary(sub) {}

DictionaryItem_cls::~DictionaryItem_cls()
{
    // Each item owns its sub-dictionary, so deleting the top dictionary frees the whole tree.
    delete mPCSubDictionary;
}

Dictionary_cls::~Dictionary_cls()
{
    Clear();
}

void Dictionary_cls::PushItem(const wxString& name, Dictionary_cls* sub)
{
    mVItem.push_back(new DictionaryItem_cls(name, sub));
}

void Dictionary_cls::Clear()
{
    for (DictionaryItem_cls* item : mVItem) delete item;
    mVItem.clear();
}

bool Dictionary_cls::CompareTagAndInput(const wxString& tag, const wxString& input)
{
    if (input == tag) return true;
    // A call with arguments still matches its tag: "Object(" matches "Object(\"Cube\")", so the
    // walk can go below it.
    return input.StartsWith(tag) && tag.EndsWith("(") && input.EndsWith(")");
}

wxArrayString Dictionary_cls::FindCadidates(const wxArrayString& words, int level, int& commonLength) const
{
    wxArrayString candidates;
    // Past the last path item, every name of this level is a candidate and no common prefix is
    // offered.
    if (level >= (int)words.size()) {
        for (const DictionaryItem_cls* item : mVItem) candidates.Add(item->mName);
        commonLength = 0;
        return candidates;
    }
    const wxString& input = words[(size_t)level];
    for (const DictionaryItem_cls* item : mVItem) {
        const wxString& tag = item->mName;
        if (CompareTagAndInput(tag, input)) {
            // An exact match that has a sub-dictionary ends the search and returns that level's
            // result, dropping any candidates found so far.
            if (item->mPCSubDictionary) return item->mPCSubDictionary->FindCadidates(words, level + 1, commonLength);
            candidates.Add(tag);
        } else if (tag.StartsWith(input)) {
            // Levels with a sub-dictionary get a dot: the input "Op" offers "Ops.", while
            // "Object(" stays as it is.
            candidates.Add(item->mPCSubDictionary && !tag.EndsWith("(") ? tag + "." : tag);
        }
    }
    if (candidates.empty()) {
        commonLength = 0;
        return candidates;
    }
    // For example, "GetShy()" and "GetScale(" share four characters, "GetS".
    size_t common = candidates[0].length();
    for (size_t i = 1; i < candidates.size(); i++) {
        size_t k = 0;
        while (k < common && k < candidates[i].length() && candidates[i][k] == candidates[0][k]) k++;
        common = k;
    }
    commonLength = (int)common;
    return candidates;
}

// ---------------------------------------------------------------------------------------------
// The engine

namespace {

Dictionary_cls* Words(std::initializer_list<const char*> words)
{
    Dictionary_cls* d = new Dictionary_cls;
    // The new dictionary is handed to its parent's PushItem, and the parent's item then owns it.
    for (const char* w : words) d->PushItem(w);
    return d;
}

}  // namespace

AutoComplete_cls::AutoComplete_cls(int mode)
{
    // Any other mode leaves the word tree empty, so nothing is offered.
    if (mode == 0) InitializeLua();
    if (mode == 1) InitializeGLSL();
}

AutoComplete_cls::~AutoComplete_cls()
{
    mDictionaryObject.Clear();
    mDictionaryWord.Clear();
}

void AutoComplete_cls::InitializeLua()
{
    Dictionary_cls* activeObj =
        Words({"Delete()", "Rename(", "GetVisibility()", "GetValidity()", "GetShy()", "SetVisibility(", "SetValidity(",
               "SetShy(", "GetParameterLink(\"", "SetParameterLink(\""});
    Dictionary_cls* selected = Words({"Delete()", "MoveTo(", "SetChildTo(", "SetVisibility(", "SetValidity("});
    Dictionary_cls* ops = new Dictionary_cls;
    ops->PushItem("ActiveObj", activeObj);
    for (const char* w : {"AddPrimitive(", "AddCamera(", "AddLight(", "AddMesh(", "AddEmpty(", "AddWorld(",
                          "AddVolumeBox(", "AddParticle(", "AddStreamline(", "AddHeightField(", "DeleteObject(",
                          "SelectObject(", "DeselectObject("})
        ops->PushItem(w);
    ops->PushItem("SelectedObject", selected);

    Dictionary_cls* attrib = Words({"GetConfList()", "GetConfItem("});
    Dictionary_cls* object = Words({"GetShy()", "SetShy(", "GetVisibility()", "SetVisibility(", "GetValidity()",
                                    "SetValidity(", "GetConfList()", "GetConfItem(", "GetAttribList()"});
    object->PushItem("GetAttrib(", attrib);
    Dictionary_cls* group = Words({"GetDimension()", "GetValueAt", "SetValueAt", "GetLink", "SetLink", "GetShy", "SetShy",
                                   "GetUseExpression", "SetUseExpression", "GetExpression", "SetExpression",
                                   "GetTimeDependency", "SetTimeDependency"});
    Dictionary_cls* data = Words({"GetName(", "GetActiveObject(", "GetParent(", "GetChild(", "GetChildList(",
                                  "GetPosition(", "GetRotationEuler(", "GetScale("});
    data->PushItem("Object(", object);
    data->PushItem("ParamGroup(", group);
    Dictionary_cls* self = Words({"GetValueAt", "GetKeyNum"});
    Dictionary_cls* math =
        Words({"abs", "acos", "asin", "atan", "ceil", "cos", "deg", "exp", "floor", "fmod", "huge", "log", "max", "maxinteger",
               "min", "mininteger", "modf", "pi", "rad", "random", "randomseed", "sin", "sqrt", "tan", "tointeger", "type", "ult"});
    Dictionary_cls* string = Words({"byte", "char", "dump", "find", "format", "gmatch", "gsub", "len", "lower", "match",
                                    "rep", "reverse", "sub", "upper"});
    Dictionary_cls* table = Words({"concat", "insert", "pack", "remove", "sort", "unpack"});

    Dictionary_cls& top = mDictionaryWord;
    top.PushItem("Ops", ops);
    top.PushItem("Data", data);
    top.PushItem("This", self);
    for (const char* w : {"assert", "break", "collectgarbage", "do", "else", "elseif", "end", "error", "for", "function",
                          "if", "ipairs", "local", "load", "loadfile"})
        top.PushItem(w);
    top.PushItem("math", math);
    for (const char* w : {"next", "pairs", "print", "repeat", "return", "rawequal", "rawget", "rawlen", "rawset", "select"})
        top.PushItem(w);
    top.PushItem("string", string);
    top.PushItem("table", table);
    for (const char* w : {"then", "tonumber", "tostring", "type", "until", "while"}) top.PushItem(w);
}

void AutoComplete_cls::InitializeGLSL()
{
    Dictionary_cls& top = mDictionaryWord;
    for (const char* w : {"ambient", "auto", "break", "case", "char", "clamp", "const", "constantAttenuation", "continue",
                          "default", "diffuse", "do", "dot", "double", "else", "enum", "extern", "float", "for",
                          "gl_FragCoord", "gl_FragColor", "gl_FrontLightProduct"})
        top.PushItem(w);
    top.PushItem("gl_FrontMaterial", Words({"shininess"}));
    top.PushItem("gl_LightSource");
    top.PushItem("gl_Fog", Words({"color", "density", "end", "start"}));
    for (const char* w : {"if", "int", "linearAttenuation", "length", "long", "mix", "normalize", "position",
                          "quadraticAttenuation", "register", "return", "short", "signed", "sizeof", "specular",
                          "spotDirection", "static", "struct", "switch", "texture2D", "typedef", "union", "uniform",
                          "unsigned", "varying", "vec3", "vec4", "void", "volatile", "while"})
        top.PushItem(w);
}

void AutoComplete_cls::UpdateDirectoryObject()
{
    mDictionaryObject.Clear();
    // Off the main thread the scene is not read, and only the three fixed words are offered.
    SceneObjCtrl_cls* scene = wxThread::IsMain() ? ClassProvider_cls::GetPCSceneObjCtrl() : nullptr;
    if (scene) {
        wxArrayString names;
        scene->GetAllObjectsName(names);
        for (const wxString& n : names) mDictionaryObject.PushItem(n);
    }
    for (const char* w : {"Position", "Rotation", "Scale"}) mDictionaryObject.PushItem(w);
}

// ---------------------------------------------------------------------------------------------
// Words in a line

int AutoComplete_cls::GetStrCount(const wxString& text, const wxString& sub)
{
    // An empty sub would match at every position without end, so it counts 0.
    if (sub.empty()) return 0;
    int count = 0;
    size_t from = 0;
    for (;;) {
        const size_t p = text.find(sub, from);
        if (p == wxString::npos) return count;
        count++;
        // Moving one past each match counts overlaps: "aa" occurs twice in "aaa".
        from = p + 1;
    }
}

int AutoComplete_cls::FindUnclosed(const wxString& text, const wxString& open, const wxString& close)
{
    // With the same mark on both sides (a quote), a single mark is unclosed at its own position.
    // With an odd count of three or more the second mark is returned, so a"b"c" gives 3. An even
    // count is closed.
    if (open == close) {
        const int n = GetStrCount(text, open);
        if (n == 1) return (int)text.find(open);
        if (n >= 3 && n % 2 == 1) return (int)text.find(open, text.find(open) + 1);
        return -1;
    }
    // Otherwise a mark is unclosed when there are more opening than closing marks, and the first
    // opening mark is returned.
    if (GetStrCount(text, open) <= GetStrCount(text, close)) return -1;
    return (int)text.find(open);
}

int AutoComplete_cls::FindUnquoted(const wxString& text, const wxString& sub)
{
    const size_t p = text.find(sub);
    if (p == wxString::npos) return -1;
    const wxString before = text.Left(p);
    // Only the first occurrence is tested; it is rejected when an odd number of quotes, or more
    // "(" than ")", come before it.
    if (GetStrCount(before, "\"") % 2 == 1) return -1;
    if (GetStrCount(before, "(") > GetStrCount(before, ")")) return -1;
    return (int)p;
}

int AutoComplete_cls::FindLuaDelimiters(const wxString& text, int start)
{
    const wxString t = text.Mid((size_t)start);
    // The marks are tried in this order, and the first one that occurs anywhere in t gives the
    // result, measured from start.
    for (const char* mark : {"\t", "{", "}", "=", ";"}) {
        const size_t p = t.find(mark);
        if (p != wxString::npos) return (int)p;
    }
    // After these come an unclosed quote, then a space outside quotes and parentheses.
    const int quote = FindUnclosed(t, "\"", "\"");
    if (quote != -1) return quote;
    return FindUnquoted(t, " ");
}

int AutoComplete_cls::GetWordHead(const wxString& text, int pos)
{
    if (pos < 0) pos = 0;
    const wxString s = text.Left((size_t)pos);
    // Each delimiter found moves the head one past it, until none is left. For "a = Ops.Ad" the
    // "=" moves the head to 3 and the space moves it to 4, leaving the word "Ops.Ad".
    int head = 0;
    for (;;) {
        const int d = FindLuaDelimiters(s, head);
        if (d < 0) return head;
        head += d + 1;
    }
}

wxString AutoComplete_cls::AutoComplete(const wxString& text, int pos, wxArrayString& candidates,
                                        wxArrayString& fullCandidates, wxString& word)
{
    if (pos < 0) pos = 0;
    if (pos > (int)text.length()) pos = (int)text.length();
    const int head = GetWordHead(text, pos);
    word = text.Mid((size_t)head, (size_t)(pos - head));
    // For Data.Object("Cu the unclosed quote puts the head at 13, just after the quote, so "Cu" is
    // completed from the object names.
    const bool objectMode = head > 0 && text[(size_t)head - 1] == '"';

    wxArrayString path;
    const Dictionary_cls* dictionary = &mDictionaryWord;
    if (objectMode) {
        // The list is rebuilt on every call, so objects added or renamed since the last call are
        // offered.
        UpdateDirectoryObject();
        dictionary = &mDictionaryObject;
        path.Add(word);
    } else {
        Parser_cls parser;
        wxString rest = word;
        while (!rest.empty()) path.Add(parser.PopStrItemFromStrLine(rest, "."));
    }
    int commonLength = 0;
    candidates = dictionary->FindCadidates(path, 0, commonLength);
    fullCandidates = candidates;
    if (candidates.empty()) return wxString();
    const wxString prefix = candidates[0].Left((size_t)commonLength);
    // Object names are completed without any path in front of them.
    if (objectMode) return prefix;

    const size_t n = path.size();
    size_t m = n;
    // Normally the last path item is the partial word that the candidates replace, so only the
    // items before it are kept. When the word ends with a dot and its last item differs from the
    // prefix, every item is kept in front.
    if (n > 0 && path[n - 1] != prefix && word.EndsWith(".")) m = n + 1;
    wxString kept;
    // If the word splits into Ops and Ad, the candidates under Ops share "Add" and give "Ops.Add".
    // Each full candidate, such as "Ops.AddCamera(", gets the same path in front.
    for (size_t i = 0; i + 1 < m; i++) kept << path[i] << ".";
    for (wxString& full : fullCandidates) full = kept + full;
    return kept + prefix;
}
