/*
 * Checks that loading an XML file in pieces cannot be told from loading it whole, apart from the
 * number of pieces. Each test builds a text, has the fixture write it to a file and load it both
 * ways, and compares the two outcomes. The whole load serves as the reference, so the expected
 * items and error messages are not spelled out here. Texts that load must give the same elements
 * in the same order, and texts that fail must give the same error.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "foundation/u_XmlDocument.h"
#include "support/u_TestEnvironment.h"

namespace tulma {
namespace {

using testsupport::TTestEnvironment;

// Pieces far smaller than any real file, so a few records are cut into several of them.
constexpr TPieceSplit kTinyPieces{48, 4};

using TItems = std::vector<std::pair<std::string, std::string>>;

// Every (tag, content) pair of the root's children and their children in document order, over all pieces.
TItems Walk(const TXmlDocument& document) {
    // A child of the root is listed with its attribute "a", and each of its own children with its
    // content. Deeper levels are not visited.
    TItems items;
    // The pieces are read one after another into a single list. It can match a whole load only if
    // NextSibling stops at the end of a piece and no record is lost or repeated at a cut.
    for (size_t piece = 0; piece < document.PieceCount(); ++piece)
        for (TXmlElement record = document.FirstOfPiece(piece); record; record = record.NextSibling()) {
            items.emplace_back(std::string(record.Tag()), std::string(record.Attribute("a")));
            for (TXmlElement field = record.FirstChild(); field; field = field.NextSibling())
                items.emplace_back(std::string(record.Tag()) + "/" + std::string(field.Tag()),
                                   std::string(field.Content()));
        }
    return items;
}

class XmlDocumentPieces : public TTestEnvironment {
protected:
    // The outcome of loading text from a file, whole or in pieces: whether it loaded, the error, the pieces
    // and the walk.
    struct TOutcome {
        // The order of these fields matters, because Load fills them by position.
        bool Loaded;
        std::string Error;
        size_t Pieces;
        TItems Items;
    };
    // Each call writes the same file name again, so the outcome must not depend on the file once
    // the call returns.
    TOutcome Load(const std::string& text, bool inPieces) {
        const std::filesystem::path file = WriteFile("table.xml", text);
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        // An ASSERT cannot be used here, since it returns without a value and this function has a
        // result.
        EXPECT_GE(fd, 0);
        TXmlDocument document;
        const bool loaded = inPieces ? document.LoadFromDescriptorInPieces(fd, "rec", kTinyPieces)
                                     : document.LoadFromDescriptor(fd);
        ::close(fd);
        // The descriptor is already closed, so the walk relies on the document alone. Walk copies
        // every text into strings, which lets the outcome outlive the local document.
        return {loaded, document.LoadError(), document.PieceCount(), Walk(document)};
    }
};

// Numbers start at 1 in each call, so a text joined from several calls repeats them. The escaped
// characters make the content depend on decoding: the first name must read as "A & B <1>".
std::string Records(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += "\t<rec a=\"" + std::to_string(i) + "\">\n\t\t<id>" + std::to_string(i) +
                "</id>\n\t\t<name>A &amp; B &lt;" + std::to_string(i) + "&gt;</name>\n\t\t<empty />\n\t</rec>\n";
    return text;
}

// Opens the root element that kTail closes. The failing cases leave kTail out or put another end
// tag in its place.
const std::string kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<recs>\n";
const std::string kTail = "</recs>\n";

TEST_F(XmlDocumentPieces, PiecesHoldTheRootsChildrenInOrderAsTheWholeDocumentDoes) {
    struct TCase {
        const char* Name;
        std::string Text;
        bool Split;  // whether the file is to be cut at all
    };
    // The cases try places where a search for the record tag could cut wrongly: inside comments
    // and CDATA, at a longer tag with the same beginning, and at a tag followed by a line break.
    // Those marked false must still load, just as one piece.
    const TCase cases[] = {
        {"plain records", kHead + Records(30) + kTail, true},
        {"records without white space between them", "<recs>" + Records(1) + "<rec><id>2</id></rec><rec/><rec>x</rec>" +
                                                         Records(20) + "</recs>",
         true},
        {"other children, comments and CDATA among the records",
         kHead + Records(8) + "\t<other><id>x</id></other>\n\t<!-- <rec> in a comment -->\n" + Records(8) +
             "\t<rec><name><![CDATA[<rec> in CDATA]]></name><note>a<!-- x -->b</note></rec>\n" + Records(8) + kTail,
         true},
        {"a root with attributes and a comment after it",
         "<!-- before -->\n<recs kind=\"a > b\">" + Records(20) + "</recs>\n<!-- after -->\n", true},
        {"an end tag in a comment after the root", kHead + Records(20) + kTail + "<!-- </recs> -->\n", false},
        {"a tag that only begins with the record tag", kHead + Records(5) + "<records><id>1</id></records>" +
                                                           Records(5) + "<rec\n a=\"z\"><id>9</id></rec>" + kTail,
         true},
        {"a second root after the first", kHead + Records(20) + kTail + "<recs/>\n", true},
        {"fewer records than pieces", kHead + Records(1) + kTail, false},
        {"a document of another encoding", "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\n<recs>" +
                                               Records(20) + "<rec><name>\xBE\x6C\x75\x9D</name></rec></recs>",
         false},
        {"a byte order mark", "\xEF\xBB\xBF" + kHead + Records(20) + kTail, false},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        const TOutcome whole = Load(test.Text, false);
        const TOutcome pieces = Load(test.Text, true);
        // Without a loaded reference the comparisons below would mean nothing, so this one ends
        // the test.
        ASSERT_TRUE(whole.Loaded) << whole.Error;
        EXPECT_TRUE(pieces.Loaded) << pieces.Error;
        EXPECT_EQ(whole.Pieces, 1u);
        // Only whether the file was cut is checked, not into how many pieces, so the splitting may
        // change without touching the cases.
        EXPECT_EQ(pieces.Pieces > 1, test.Split) << pieces.Pieces;
        EXPECT_EQ(pieces.Items, whole.Items);
    }
}

TEST_F(XmlDocumentPieces, AFileThatDoesNotLoadGivesTheSameErrorAsAWholeLoad) {
    // Most of the faults lie between two runs of good records, so the pieces before and after the
    // bad one can be well-formed by themselves. The load must fail all the same.
    const std::string cases[] = {
        kHead + Records(10) + "\t<rec><id>1</name></rec>\n" + Records(10) + kTail,  // mismatched tags midway
        kHead + Records(10) + "\t<rec><id>1</id>\n" + Records(10) + kTail,          // a record never closed
        kHead + Records(10) + "\t<rec a=1><id>1</id></rec>\n" + Records(10) + kTail,  // an unquoted value
        kHead + Records(10) + "\t<!DOCTYPE recs>\n" + Records(10) + kTail,          // a declaration inside
        kHead + Records(20) + "</other>\n",                                       // the wrong end tag
        kHead + Records(20),                                                       // cut short
    };
    for (const std::string& text : cases) {
        // The case number comes from the element's address, so the loop variable must stay a
        // reference into the array.
        SCOPED_TRACE("case " + std::to_string(&text - cases + 1));
        const TOutcome whole = Load(text, false);
        const TOutcome pieces = Load(text, true);
        ASSERT_FALSE(whole.Loaded);
        EXPECT_FALSE(pieces.Loaded);
        // Rules out that the next comparison passes merely because both messages are empty.
        EXPECT_FALSE(whole.Error.empty());
        EXPECT_EQ(pieces.Error, whole.Error);
        // A failed load must leave no pieces behind, not even those that were well-formed.
        EXPECT_EQ(pieces.Pieces, 0u);
    }
}

}  // namespace
}  // namespace tulma
