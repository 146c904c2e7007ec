/*
 * Holds the texture items of a surface material and turns them into the file to bind for a frame.
 * The owned ImageSequence_cls is examined again only when the path text differs from
 * mStrCheckedPath, so repeated frame queries on an unchanged path reuse the last examination.
 * GetStrTextureFile runs that check itself before it names a sequence file.
 */
#include "SCENEOBJ/clsMaterialTexture.h"

#include "CORE/clsConfListContainer.h"
#include "SIMDATA/clsImageSequence.h"

MaterialTexture_cls::MaterialTexture_cls() : mpCImageSequence(new ImageSequence_cls) {}

MaterialTexture_cls::~MaterialTexture_cls()
{
    delete mpCImageSequence;
}

void MaterialTexture_cls::AddItemToConfList(ConfItemList_cls& list, wxString tag)
{
    list.Add(&mCTexturePath, L"TexturePath=", L"None", tag);
    list.Add(&mCTextureOffset, L"TextureOffset=", L"0", tag);
    list.Add(&mCTextureUse, L"TextureUse=", L"1", tag);
    list.Add(&mCTextureSequence, L"TextureSequence=", L"1", tag);
    list.Add(&mCMapping, L"Mapping=", L"0", tag);
    list.Add(&mCTexFilter, L"TexFilter=", L"1", tag);
    list.Add(&mCTexWrap, L"TexWrap=", L"1", tag);
}

void MaterialTexture_cls::CheckTextureSequence()
{
    if (mCTexturePath.GetBodySTR() == mStrCheckedPath) return;
    CheckFileSequence();
}

void MaterialTexture_cls::CheckFileSequence()
{
    const wxString path = mCTexturePath.GetBodySTR();
    // The offset is a count from project text: keep it in the int range.
    long long offset = mCTextureOffset.GetBodyINT();
    // Example: an offset of 3,000,000,000 becomes 1,000,000,000 before the cast to int.
    if (offset > 1000000000) offset = 1000000000;
    if (offset < -1000000000) offset = -1000000000;
    mpCImageSequence->FileSequence_cls::Set(path, (int)offset, 1);
    mpCImageSequence->CalcMaxOffset(mCTextureSequence.GetBodyBOOL());
    // Any miFileNum other than 1 sets mbSequence; with 1 it keeps whatever Set and CalcMaxOffset
    // left.
    if (mpCImageSequence->FileSequence_cls::miFileNum != 1) mpCImageSequence->mbSequence = true;
    // Recorded last, so the path counts as examined only after the sequence has been set from it.
    mStrCheckedPath = path;
}

bool MaterialTexture_cls::IsTextureEnabled()
{
    return mCTextureUse.GetBodyBOOL() && mCTexturePath.GetBodySTR() != L"None";
}

wxString MaterialTexture_cls::GetStrTextureFile(int frame)
{
    if (mCTextureSequence.GetBodyINT() != 1 || frame == -1) return mCTexturePath.GetBodySTR();
    // A path never examined has no sequence to name files from yet.
    CheckTextureSequence();
    FileSequence_cls& files = *mpCImageSequence;
    const int index = files.GetIndexRepeat(frame);
    return files.GetAlternativeFile(files.GetModifiedStr(index, 0, ""));
}
