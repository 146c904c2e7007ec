// The primitive: type names, settings, material, and the inside test of each shape.
#include <sstream>

#include "SCENEOBJ/clsMaterial.h"
#include "SCENEOBJ/clsPrimitive.h"
#include "SceneFixture.h"

TEST(Primitive, TypeNames)
{
    // A name that matches no type gives -1, as the lowercase "box" does here, while "Cylinder"
    // gives 5; the numbers 6 and -1 lie outside the named types, so both get the name
    // "InvalidType", which makes 5 the last valid index these checks reach.
    EXPECT_EQ(Primitive_cls::GetTypeFromStr("box"), -1);
    EXPECT_EQ(Primitive_cls::GetTypeFromStr("Cylinder"), 5);
    EXPECT_EQ(Primitive_cls::GetStrInitNameCandidate(6), "InvalidType");
    EXPECT_EQ(Primitive_cls::GetStrInitNameCandidate(-1), "InvalidType");
    EXPECT_EQ(Primitive_cls::GetStrInitNameCandidate(3), "Plane");
}

class PrimitiveTest : public SceneFixture {
protected:
    // The primitive is made through the scene command text, by the same path a read scene takes;
    // the type word goes in unchecked, so a word that names no type leaves the object with
    // Type=-1.
    Primitive_cls* Prim(const char* type, const char* name)
    {
        Read(wxString("SceneObjCtrl::New::Primitive_cls::") + type + "::" + name + "\n");
        return static_cast<Primitive_cls*>(Obj(name));
    }
};

TEST_F(PrimitiveTest, SettingsComeFirstAndTheTypeLineOfTheBlockDecides)
{
    Primitive_cls* box = Prim("ANY", "Box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetStrInitName(), "InvalidType");
    wxString list;
    box->ConfListContainer_cls::Serialize(list);
    EXPECT_TRUE(list.StartsWith("ConfItemList::Begin::SceneObj::Box\nType=-1\nSphereDepth=2\nCastShadow=1\nXRay=0\nVisible=1\n"))
        << list;
    // The type line in a later ReadProperties block decides the type: Type=3 turns the init name
    // into "Plane", while the object name stays "Box".
    Read("SceneObjCtrl::ReadProperties::Box\nConfItemList::Begin::SceneObj::Box\nType=3\nConfItemList::End\n"
         "ReadProperties::End\n");
    EXPECT_EQ(box->GetStrInitName(), "Plane");
    EXPECT_EQ(box->GetStrName(), "Box");
    ASSERT_EQ(box->mLpCAttribute.size(), 1u);
    EXPECT_EQ(box->mLpCAttribute.front(), box->GetPCMaterial());

    // The material block travels with the object.
    box->GetPCMaterial()->mCShaderType.SetBodyFromData(3);
    // The written scene text, read back into a cleared scene, must carry shader type 3 and write
    // out to the same text.
    const wxString text = SceneText();
    Scene()->Clear();
    Read(text);
    auto* again = static_cast<Primitive_cls*>(Obj("Box"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetPCMaterial()->mCShaderType.GetBodyINT(), 3);
    EXPECT_EQ(SceneText(), text);
}

TEST_F(PrimitiveTest, InsideTestOfEachShapeByThePublishedType)
{
    Primitive_cls* p = Prim("Box", "P");
    struct Case {
        int type;
        float x, y, z;
        bool inside;
    } cases[] = {
        {1, 1, 1, 1, true},     {1, 1.001f, 0, 0, false}, {2, 1, 0, 0, true},       {2, 0.8f, 0.7f, 0, false},
        {3, 0.5f, 0.5f, 0, true}, {3, 5, 5, -3, true},    {3, 0, 0, 0.01f, false},  {4, 0, 0, 1, true},
        {4, 1, 0, -1, true},    {4, 0, 0, 1.0001f, false}, {4, 0.6f, 0, 0, false},  {5, 1, 0, 1, true},
        {5, 0, 0, 1.0001f, false}, {0, 100, 100, 100, true}, {-1, 100, 100, 100, true},
    };
    for (const Case& c : cases) {
        // IsInside reads only the published type, so each case publishes after setting it; for
        // example, type 1 holds (1, 1, 1) on its surface but not (1.001, 0, 0), and types 0 and -1
        // hold any point.
        p->mCType.SetBodyFromData(c.type);
        p->PublishType();
        EXPECT_EQ(p->IsInside(c.x, c.y, c.z), c.inside) << c.type << ": " << c.x << " " << c.y << " " << c.z;
    }
    // An edit of the text is not seen by the workers until it is published.
    p->mCType.SetBodyFromData(1);
    p->PublishType();
    // Without PublishType the workers keep type 1, so (5, 5, -3), which lies inside type 3, still
    // tests outside.
    p->mCType.SetBodyFromData("3");
    EXPECT_FALSE(p->IsInside(5, 5, -3));
    // A depth of 9 comes back as 4.
    p->mCSphereDepth.SetBodyFromData(9);
    EXPECT_EQ(p->GetSphereDepth(), 4);
}
