// File-sequence problems reach the main frame as posted text, from any thread.
#include <gtest/gtest.h>

#include <thread>

#include "CORE/clsFileSequence.h"
#include "CORE/clsFileSequenceDual.h"
#include "support/FrameLogFixture.h"
#include "support/TestUtil.h"

// Each script maps the index to a file number. When a script fails, the plain file name is
// returned and exactly one message tagged FileSequence is posted.
TEST_F(FrameLogFixture, IndexScriptFailuresNameThePlainFileAndPostOnce)
{
    struct Case {
        const char* script;
        const char* name;
        const char* contains;
    };
    const Case cases[] = {
        {"return index +", "/d/f_0013.txt", "unexpected symbol"},  // does not compile
        {"return nosuch(index)", "/d/f_0013.txt", "attempt to call a nil value"},
        {"return {}", "/d/f_0000.txt", "table, not a number"},  // no number gives 0
        {"return 1/0", "/d/f_0013.txt", "is not a file number"},
        {"os.execute('touch /tmp/hv_should_not_exist') return 1", "/d/f_0013.txt",
         "attempt to call a nil value (field 'execute')"},
        {"return io.open('/etc/passwd') and 1", "/d/f_0013.txt", "attempt to index a nil value"},
        {"return require('os').execute('true')", "/d/f_0013.txt", "attempt to call a nil value"},
    };
    // The sequence starts at 10, so offset 3 names f_0013. A script that yields no number names
    // f_0000.
    FileSequence_cls seq("/d/f_0010.txt");
    FileSequenceDual_cls dual("/d/t%03d_z0000.png");
    for (const Case& c : cases) {
        EXPECT_EQ(seq.GetModifiedStr(3, 0, c.script), c.name) << c.script;
        auto msgs = Drain();
        ASSERT_EQ(msgs.size(), 1u) << c.script;
        // Lua's own errors come as the interpreter words them, the range check with its line end.
        EXPECT_TRUE(msgs[0].EndsWith("::FileSequence") || msgs[0].EndsWith("::FileSequence\n")) << msgs[0];
        EXPECT_TRUE(msgs[0].Contains(c.contains)) << msgs[0];

        // The dual form runs the same script and also posts one message per failure.
        dual.GetModifiedStrDual(3, 1, 0, c.script);
        EXPECT_EQ(Drain().size(), 1u) << c.script;
    }
    // With the failing script, 3 fills the %03d field to give t003, and 1 fills the z field to
    // give z0001.
    EXPECT_EQ(dual.GetModifiedStrDual(3, 1, 0, "return index +"), "/d/t003_z0001.png");
    Drain();
}

TEST_F(FrameLogFixture, MissingFirstFilePostsFromReaderThread)
{
    hvtest::TempDir tmp;
    FileSequence_cls seq;
    // The folder name holds a percent sign. The message must repeat the path as given, so the sign
    // must not be read as a format field.
    seq.Set((tmp.Path() + "/100%/data_0004.txt").c_str(), 0, 1);
    // Passing true asks for a message on failure; the call with false below posts nothing.
    EXPECT_FALSE(seq.CalcMaxOffset(true));
    auto msgs = Drain();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_TRUE(msgs[0].Contains("File Open Failed")) << msgs[0];
    EXPECT_TRUE(msgs[0].Contains("FileSequence_cls::CalcMaxOffset\n" + tmp.Path() + "/100%/data_0004.txt"))
        << msgs[0];

    FileSequenceDual_cls dual((tmp.Path() + "/t%03d_z0000.png").c_str());
    bool result = true;
    // The check runs on its own thread and is joined before Drain. The message posted from that
    // thread is collected on the test thread.
    std::thread reader([&] { result = dual.CalcMaxOffsetZ(3, true); });
    reader.join();
    EXPECT_FALSE(result);
    EXPECT_FALSE(dual.mbValid);
    msgs = Drain();
    ASSERT_EQ(msgs.size(), 1u);
    // The message names the first file tried: 3 in the %03d field and z0000.
    EXPECT_TRUE(msgs[0].Contains("FileSequenceDual_cls::CalcMaxOffsetZ\n" + tmp.Path() + "/t003_z0000.png"))
        << msgs[0];

    EXPECT_FALSE(seq.CalcMaxOffset(false));  // no message asked for
    EXPECT_TRUE(Drain().empty());
}
