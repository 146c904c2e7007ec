#include <gtest/gtest.h>
#include <wx/string.h>

#include <clocale>
#include <istream>
#include <string>
#include <vector>

#include "FILEIO/clsProjectTextBuf.h"

namespace {

// Sets the character type locale for one test and puts the old one back.
class CTypeLocale {
public:
    explicit CTypeLocale(const char* name)
    {
        const char* old = std::setlocale(LC_CTYPE, nullptr);
        mOld = old ? old : "C";
        mbSet = std::setlocale(LC_CTYPE, name) != nullptr;
    }
    ~CTypeLocale() { std::setlocale(LC_CTYPE, mOld.c_str()); }
    bool mbSet;

private:
    std::string mOld;
};

// The lines of the text as one conversion of the whole gives them: UTF-8, no carriage returns.
std::vector<std::wstring> WholeLines(const std::string& bytes)
{
    std::wstring wide = wxString::FromUTF8(bytes.data(), bytes.size()).ToStdWstring();
    std::vector<std::wstring> lines;
    std::wstring line;
    for (wchar_t c : wide) {
        if (c == L'\r') continue;
        if (c == L'\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

class BlockSize {
public:
    explicit BlockSize(size_t n) : mOld(ProjectTextBuf_cls::msnBlockByte) { ProjectTextBuf_cls::msnBlockByte = n; }
    ~BlockSize() { ProjectTextBuf_cls::msnBlockByte = mOld; }

private:
    size_t mOld;
};

const std::string GTexts[] = {
    "Alpha=1\r\nBeta=2\r\n\r\nGamma=3",
    // A line far longer than a block, carriage returns at block ends, a last line alone.
    "short\n" + std::string(300, 'x') + "\r\n\r\r\nend\r",
    // Two-, three- and four-byte characters on and around every block boundary.
    "Gr\xc3\xbc\xc3\x9f" "e\n\xe2\x82\xac\xe2\x82\xac=\xf0\x9f\x98\x80\n\xc3\xa9\n\n\xe6\x97\xa5\xe6\x9c\xac\n",
    "",
    "\n\n\n",
};

}  // namespace

// Lines come out as one conversion of the whole text gives them, whatever the block size and
// in both an ASCII locale (non-ASCII text then read as UTF-8) and a UTF-8 locale.
TEST(ProjectTextBuf, LinesAreThoseOfTheWholeTextAtAnyBlockSize)
{
    for (const char* locale : {"C", "C.UTF-8"}) {
        CTypeLocale set(locale);
        if (!set.mbSet) continue;
        for (size_t block : {(size_t)1, (size_t)2, (size_t)3, (size_t)5, (size_t)64, (size_t)1 << 16}) {
            BlockSize size(block);
            for (const std::string& text : GTexts) {
                ProjectTextBuf_cls buffer(text.c_str());
                ASSERT_TRUE(buffer.Open()) << locale;
                std::wistream stream(&buffer);
                std::vector<std::wstring> lines;
                std::wstring line;
                while (std::getline(stream, line)) lines.push_back(line);
                EXPECT_EQ(lines, WholeLines(text)) << locale << " block " << block << ": " << text;
                EXPECT_FALSE(buffer.IsFailed());
            }
        }
    }
}

// A reader that looks ahead and goes back lands where it was, also when the look-ahead crossed
// into another block or the block it goes back to has been left; the start and the end of the
// text can be reached from anywhere.
TEST(ProjectTextBuf, SeekingBackReachesPositionsInBlocksAlreadyLeft)
{
    BlockSize size(4);
    const std::string text = "one\r\ntwo \xc3\xa4\nthree three\n\nfour\n";
    const std::vector<std::wstring> all = WholeLines(text);
    ProjectTextBuf_cls buffer(text.c_str());
    ASSERT_TRUE(buffer.Open());
    std::wistream stream(&buffer);
    std::vector<std::wistream::pos_type> starts;
    std::wstring line, ahead;
    for (size_t i = 0; i < all.size(); i++) {
        starts.push_back(stream.tellg());
        ASSERT_NE(starts.back(), std::wistream::pos_type(-1));
        ASSERT_TRUE(std::getline(stream, ahead));
        ASSERT_TRUE(stream.seekg(starts.back()));
        ASSERT_TRUE(std::getline(stream, line));
        EXPECT_EQ(line, all[i]);
        EXPECT_EQ(ahead, all[i]);
    }
    EXPECT_FALSE(std::getline(stream, line));
    stream.clear();
    // Back to each line start, latest first.
    for (size_t i = all.size(); i-- > 0;) {
        ASSERT_TRUE(stream.seekg(starts[i]));
        ASSERT_TRUE(std::getline(stream, line));
        EXPECT_EQ(line, all[i]) << i;
    }
    ASSERT_TRUE(stream.seekg(0, std::ios_base::end));
    EXPECT_EQ((long long)stream.tellg(), 28);  // characters without the carriage return
    EXPECT_FALSE(stream.seekg(29));
    stream.clear();
    ASSERT_TRUE(stream.seekg(-5, std::ios_base::end));
    ASSERT_TRUE(std::getline(stream, line));
    EXPECT_EQ(line, L"four");
}
