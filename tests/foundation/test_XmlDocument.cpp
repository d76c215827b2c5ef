/*
 * Checks XML documents along their whole path: bytes are loaded into a tree, the tree is read
 * through element handles or built by code, and it is then saved and read back. Expected values
 * are written as UTF-8 text, whatever encoding the bytes came in, and failures are checked for
 * what they leave behind as well as for being reported. Loading reports failure by its return
 * value, while saving, and adding a child to a null element, throw. The later tests go below the
 * document to the escaping and to the file writer that can be used without it.
 */
#include <gtest/gtest.h>

#include <iconv.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "foundation/u_Exceptions.h"
#include "foundation/u_XmlDocument.h"
#include "support/u_TestEnvironment.h"

namespace tulma {
namespace {

using testsupport::TTestEnvironment;

// bytes of utf8 in the named encoding, through iconv (the test's own converter, independent of the loader's
// path through the same library only by the encoding name).
std::string Encode(const std::string& utf8, const char* encoding) {
    // The descriptor converts from UTF-8 to the named encoding; iconv_open takes the target first.
    iconv_t cd = iconv_open(encoding, "UTF-8");
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << encoding;
    // Four output bytes for each input byte leave room for UTF-16, where an ASCII character grows
    // from one byte to two; the 16 extra keep the buffer non-empty for short input.
    std::string out(utf8.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    // Conversion fails on a character the target encoding lacks, so text passed here must exist in
    // each encoding it is tried with.
    EXPECT_NE(iconv(cd, &in, &inLeft, &outPtr, &outLeft), static_cast<size_t>(-1)) << encoding;
    iconv_close(cd);
    // iconv lowers outLeft by what it wrote, so the full size less the remainder is the length of
    // the result.
    out.resize(out.size() - outLeft);
    return out;
}

// Every (tag, content) pair of the root's children and grandchildren, in document order, with "/" joining
// a child's tag and its grandchild's.
std::vector<std::pair<std::string, std::string>> Walk(const TXmlDocument& document) {
    std::vector<std::pair<std::string, std::string>> items;
    for (TXmlElement record = document.Root().FirstChild(); record; record = record.NextSibling()) {
        // A record with child elements is entered with empty content, which keeps the indentation
        // between its fields out of the comparison.
        items.emplace_back(std::string(record.Tag()), std::string(record.FirstChild() ? "" : record.Content()));
        for (TXmlElement field = record.FirstChild(); field; field = field.NextSibling())
            items.emplace_back(std::string(record.Tag()) + "/" + std::string(field.Tag()), std::string(field.Content()));
    }
    return items;
}

// Has no XML declaration of its own, so each case can put a different one, or none, in front. The
// accented letters exist in both windows-1250 and ISO-8859-2 but some have different bytes there,
// for example Ž, so mixing up the two code pages would show.
const std::string kBody =
    "<tabulka>\r\n"
    "  <zaznam>\r\n"
    "    <nazev>Žluťoučký kůň úpěl ďábelské ódy</nazev>\r\n"
    "    <pozn>A &amp; B &lt;C&gt; &quot;D&quot;</pozn>\r\n"
    "    <prazdne/>\r\n"
    "  </zaznam>\r\n"
    "  <klic>hodnota</klic>\r\n"
    "</tabulka>\r\n";

const std::vector<std::pair<std::string, std::string>> kExpected = {
    {"zaznam", ""},
    {"zaznam/nazev", "Žluťoučký kůň úpěl ďábelské ódy"},
    {"zaznam/pozn", "A & B <C> \"D\""},
    {"zaznam/prazdne", ""},
    {"klic", "hodnota"},
};

class XmlDocument : public TTestEnvironment {};

TEST_F(XmlDocument, EveryEncodingOfTheSameDocumentLoadsToTheSameValues) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The UTF-16LE and UTF-16BE converters add no byte order mark themselves. The leading EF BB BF
    // is U+FEFF in UTF-8 and becomes FF FE or FE FF when converted. The big-endian case has no
    // declaration, so the mark alone tells its encoding.
    const Case cases[] = {
        {"utf-8 without declaration", kBody},
        {"utf-8 with BOM and declaration", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + kBody},
        {"windows-1250", Encode("<?xml version=\"1.0\" encoding=\"windows-1250\"?>\r\n" + kBody, "WINDOWS-1250")},
        {"iso-8859-2 in single quotes", Encode("<?xml version='1.0' encoding='ISO-8859-2'?>" + kBody, "ISO-8859-2")},
        {"utf-16 LE with BOM", Encode("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + kBody, "UTF-16LE")},
        {"utf-16 BE with BOM", Encode("\xEF\xBB\xBF" + kBody, "UTF-16BE")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TXmlDocument document;
        ASSERT_TRUE(document.LoadFromFile(WriteFile("file.xml", c.bytes)));
        EXPECT_EQ(document.Root().Tag(), "tabulka");
        EXPECT_EQ(Walk(document), kExpected);
    }
}

// Each kind of unreadable input must return false, without an exception, and leave no root.
TEST_F(XmlDocument, FilesThatCannotBeReadGiveAnEmptyDocument) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"unknown encoding", "<?xml version=\"1.0\" encoding=\"no-such-code-page\"?><a><b>x</b></a>"},
        {"single-byte text declared as UTF-16", "<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>x</a>"},
        {"not well-formed", "<a><b>x</a>"},
        {"empty file", ""},
        {"text without element", "just text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TXmlDocument document;
        // Loading a good document first proves that a failed load also drops the earlier tree; a
        // fresh document would be empty anyway.
        ASSERT_TRUE(document.LoadFromMemory("<old><x>1</x></old>"));
        EXPECT_FALSE(document.LoadFromFile(WriteFile("bad.xml", c.bytes)));
        EXPECT_TRUE(document.Root().IsNull());
    }
    TXmlDocument document;
    EXPECT_FALSE(document.LoadFromFile(TempDir() / "missing.xml"));
    EXPECT_FALSE(document.LoadFromFile(TempDir()));  // a folder
    EXPECT_TRUE(document.Root().IsNull());
}

TEST_F(XmlDocument, SavedValuesReadBackExactly) {
    // Values that a careless writer or reader would change: markup characters, outer or sole
    // spaces, and the end mark of a CDATA section. A parser turns a plain CR LF into LF, so the
    // carriage return survives only if written as a character reference.
    const std::vector<std::string> values = {
        "", "plain", "Příliš žluťoučký kůň", "a & b < c > d \" e ' f", "  leading and trailing  ", "   ",
        "line one\r\nline two\nline three", "]]> and <![CDATA[", "tab\there",
    };
    TXmlDocument document;
    TXmlElement root = document.SetRootTag("values");
    for (const auto& value : values) root.NewChild("record").NewChild("v", value);
    std::filesystem::path file = TempDir() / "values.xml";
    document.SaveToFile(file);

    std::string text = ReadFile(file);
    // Searching backwards from position 0 can match only at the start, so this is a test for a
    // prefix.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u) << text;

    TXmlDocument loaded;
    ASSERT_TRUE(loaded.LoadFromFile(file));
    std::vector<std::string> read;
    for (TXmlElement record = loaded.Root().FirstChild(); record; record = record.NextSibling())
        read.emplace_back(record.FirstChild().Content());
    EXPECT_EQ(read, values);
    // A loaded document saves like the one it came from.
    EXPECT_EQ(loaded.ToText(), document.ToText());
}

TEST_F(XmlDocument, TextSplitByCommentsAndCdataReadsAsOneContent) {
    TXmlDocument document;
    ASSERT_TRUE(document.LoadFromMemory("<a><b>x<!-- note -->y<![CDATA[<z> & ]]>w</b><c><![CDATA[only]]></c></a>"));
    TXmlElement b = document.Root().FirstChild();
    EXPECT_EQ(b.Content(), "xy<z> & w");
    // The second read guards against joining the pieces again onto text the first read has already
    // joined.
    EXPECT_EQ(b.Content(), "xy<z> & w");
    EXPECT_EQ(b.NextSibling().Content(), "only");
    EXPECT_TRUE(b.NextSibling().NextSibling().IsNull());
    // Text, comments and CDATA sections are not elements, so the element has no first child.
    EXPECT_TRUE(b.FirstChild().IsNull());
}

TEST_F(XmlDocument, ASplitTextIsJoinedWhereverItsPiecesLie) {
    struct Case {
        const char* name;
        const char* xml;
        const char* content;   // of the root's first child
        const char* saved;     // that child as the document saves after the read
    };
    // Saved text is expected in joined form: a CDATA piece comes back as escaped text, and text
    // from both sides of a child element stands before that child.
    const Case cases[] = {
        {"comment first", "<a><b><!--c-->x<!--d-->y</b></a>", "xy", "<b>xy</b>"},
        {"CDATA first, then text", "<a><b><![CDATA[<x>]]>y</b></a>", "<x>y", "<b>&lt;x&gt;y</b>"},
        {"around a child element", "<a><b>x<i>1</i>y</b></a>", "xy", "<b>xy<i>1</i>"},
        {"processing instruction", "<?xml version=\"1.0\"?><a><b>x<?p q?>y</b></a>", "xy", "<b>xy</b>"},
        {"one text after a comment", "<a><b><!--c-->x</b></a>", "x", "<b>x</b>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TXmlDocument document;
        ASSERT_TRUE(document.LoadFromMemory(c.xml));
        TXmlElement b = document.Root().FirstChild();
        EXPECT_EQ(b.Content(), c.content);
        EXPECT_EQ(b.Content(), c.content);
        // The save must follow the reads, because the expected text is that of the tree after its
        // pieces were joined.
        EXPECT_NE(document.ToText().find(c.saved), std::string::npos) << document.ToText();
    }
    // The child element of a mixed text stays where it was, after the joined text.
    TXmlDocument document;
    ASSERT_TRUE(document.LoadFromMemory("<a><b>x<i>1</i>y</b></a>"));
    TXmlElement b = document.Root().FirstChild();
    EXPECT_EQ(b.Content(), "xy");
    EXPECT_EQ(b.FirstChild().Tag(), "i");
    EXPECT_EQ(b.FirstChild().Content(), "1");
    // A handle taken before the read must still denote the same element after the text was joined.
    EXPECT_EQ(b, document.Root().FirstChild());
}

TEST_F(XmlDocument, ChildrenKeepTheOrderTheyWereAppendedIn) {
    TXmlDocument document;
    TXmlElement root = document.SetRootTag("r");
    root.NewChild("first", "1");
    root.NewChild("second");
    root.NewChild("third", "3");
    std::vector<std::string> tags;
    for (TXmlElement e = document.Root().FirstChild(); e; e = e.NextSibling()) tags.emplace_back(e.Tag());
    EXPECT_EQ(tags, (std::vector<std::string>{"first", "second", "third"}));
    document.Clear();
    EXPECT_TRUE(document.Root().IsNull());
    // The root is asked for again after Clear, which gives a null element; adding a child to it
    // throws instead of creating a root.
    EXPECT_THROW(document.Root().NewChild("x"), Exception);
}

TEST_F(XmlDocument, AFailedSaveRaisesNamingTheFileAndKeepsTheOldFile) {
    TXmlDocument document;
    document.SetRootTag("new").NewChild("v", "2");

    std::filesystem::path existing = WriteFile("keep.xml", "<old>1</old>");
    std::filesystem::create_directory(TempDir() / "keep.xml.tmp");  // the temporary file cannot be created
    std::filesystem::path folderAsTarget = TempDir() / "folder";
    std::filesystem::create_directory(folderAsTarget);
    // Three different failures: no parent folder, a temporary name already taken by a folder, and
    // a target that is itself a folder.
    const std::filesystem::path targets[] = {TempDir() / "missing-folder" / "x.xml", existing, folderAsTarget};
    for (const auto& target : targets) {
        SCOPED_TRACE(target.string());
        try {
            document.SaveToFile(target);
            // ADD_FAILURE records the failure without throwing, so the handler below is not
            // entered by it.
            ADD_FAILURE() << "save succeeded";
        } catch (const Exception& error) {
            // Only the start of the message is fixed, with the target's name and not the temporary
            // one; the reason after the colon is left open.
            EXPECT_EQ(error.Message().rfind("Nelze uložit soubor " + target.string() + ": ", 0), 0u) << error.Message();
        }
    }
    EXPECT_EQ(ReadFile(existing), "<old>1</old>");
    EXPECT_TRUE(std::filesystem::is_directory(folderAsTarget));
    // A save that fails on the target itself must also leave no temporary file beside it.
    EXPECT_FALSE(std::filesystem::exists(folderAsTarget.string() + ".tmp"));
    EXPECT_THROW(document.WriteToFileDurably(TempDir() / "missing-folder" / "x.xml"), Exception);
}

TEST_F(XmlDocument, SavingReplacesTheFileAndLeavesNoTemporaryFile) {
    std::filesystem::path file = WriteFile("state.xml", "<old>1</old>");
    TXmlDocument document;
    document.SetRootTag("new").NewChild("v", "2");
    document.SaveToFile(file);
    EXPECT_EQ(ReadFile(file), document.ToText());
    // The count is taken before staged.xml is written, which would add a third entry.
    EXPECT_EQ(std::vector<std::filesystem::path>(std::filesystem::directory_iterator(TempDir()), {}).size(), 2u)
        << "only data/ and state.xml";

    std::filesystem::path staged = TempDir() / "staged.xml";
    document.WriteToFileDurably(staged);
    EXPECT_EQ(ReadFile(staged), document.ToText());
}

// Needs no files, so it runs without the fixture.
TEST(XmlEscaping, EscapedTextReadsBackAsItWas) {
    const std::string text = "a & b < c > d\r\n\t\"e\" 'f' ž";
    std::string xml = "<r>";
    AppendXmlEscaped(xml, text);
    xml += "</r>";
    // Only the carriage return becomes a character reference, since a parser would otherwise drop
    // it before the line feed. Tab, line feed and quotes may stand as they are in element content.
    EXPECT_EQ(xml, "<r>a &amp; b &lt; c &gt; d&#13;\n\t\"e\" 'f' ž</r>");
    TXmlDocument document;
    ASSERT_TRUE(document.LoadFromMemory(xml));
    EXPECT_EQ(document.Root().Content(), text);
}

TEST_F(XmlDocument, DurableWriterNamesTheFileItStandsForAndWritesEveryByte) {
    const std::filesystem::path file = TempDir() / "out.bin";
    {
        TDurableFileWriter writer(file);
        writer.Append(std::string(3u << 20, 'x'));  // more than one buffer
        writer.Append('!');
        // 3u << 20 is 3145728 bytes, and the single character makes it 3145729; Size must already
        // count all of them before Finish.
        EXPECT_EQ(writer.Size(), (3u << 20) + 1);
        writer.Finish();
    }
    EXPECT_EQ(std::filesystem::file_size(file), (3u << 20) + 1);
    try {
        // With two paths, the first is the file created and the second is the one named in errors,
        // so a failure on x.tmp is reported for x.xml.
        TDurableFileWriter writer(TempDir() / "missing" / "x.tmp", TempDir() / "x.xml");
        ADD_FAILURE() << "created a file in a missing folder";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message().rfind("Nelze uložit soubor " + (TempDir() / "x.xml").string() + ": ", 0), 0u);
    }
    SyncDirectory(TempDir());
    EXPECT_THROW(SyncDirectory(TempDir() / "missing"), Exception);
}

}  // namespace
}  // namespace tulma
