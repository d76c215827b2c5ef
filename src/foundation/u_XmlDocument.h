// The XML document every file owner (settings, table files, backup state) reads and writes through:
// load, walk elements, read tags and text, build a tree and save it without ever leaving a half-written file.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/u_FileIo.h"

namespace pugi {
class xml_document;
struct xml_node_struct;
}  // namespace pugi

namespace tulma {

// A light handle to one element of a TXmlDocument (a pointer, copied freely, no allocation). An empty handle
// stands for "none". A handle and the views it returns stay valid until its document is cleared, reloaded
// or destroyed.
class TXmlElement {
public:
    TXmlElement() = default;

    bool IsNull() const { return node_ == nullptr; }
    explicit operator bool() const { return node_ != nullptr; }

    // The first child element in document order, or none.
    TXmlElement FirstChild() const;
    // The following element with the same parent, or none.
    TXmlElement NextSibling() const;
    // The element's name as written; empty for none.
    std::string_view Tag() const;
    // The value of the element's attribute name; empty for none or when it has no such attribute.
    std::string_view Attribute(std::string_view name) const;
    // Tag() == tag, decided without measuring the name first (for walks that expect a known tag).
    bool HasTag(std::string_view tag) const;
    // The element's text content in UTF-8 with the XML escapes resolved and line breaks kept as stored;
    // empty for none or an element without text. Text split by comments, CDATA sections or child elements
    // reads as one: the first read joins it in place (a change the document then keeps and saves), so one
    // document is never to be read from two threads at once.
    std::string_view Content() const;

    // Appends a child element after the existing children, holding text (escaped as XML requires when
    // saved; an empty text adds no text), and returns it. Raises Exception on a none handle.
    TXmlElement NewChild(std::string_view tag, std::string_view text = {}) const;

    friend bool operator==(TXmlElement a, TXmlElement b) { return a.node_ == b.node_; }

private:
    friend class TXmlDocument;
    explicit TXmlElement(pugi::xml_node_struct* node) : node_(node) {}

    pugi::xml_node_struct* node_ = nullptr;
};

// How a large document may be parsed in pieces at once (TXmlDocument::LoadFromDescriptorInPieces).
struct TPieceSplit {
    // A piece holds at least this many bytes, so a small file is parsed whole.
    size_t MinPieceBytes = size_t{2} << 20;
    // At most this many pieces, each parsed on a thread of its own; 0 takes the machine's cores, at most 8.
    unsigned Threads = 0;
};

// One document, reused for file after file by its owner. Reading accepts UTF-8 (with or without BOM and
// declaration), UTF-16/UTF-32 with a BOM, and any single-byte encoding named in the declaration that the C
// library's iconv knows (windows-1250, iso-8859-2 ...). Writing always produces UTF-8 with a declaration.
class TXmlDocument {
public:
    TXmlDocument();
    ~TXmlDocument();
    TXmlDocument(const TXmlDocument&) = delete;
    TXmlDocument& operator=(const TXmlDocument&) = delete;

    // Replaces the document with the file's content; true on success. A missing, unreadable or malformed
    // file, or one in an unknown encoding, gives false and an empty document. Never raises.
    bool LoadFromFile(const std::filesystem::path& path);
    // As LoadFromFile, from a file the caller holds open (read from its start; the descriptor stays open).
    bool LoadFromDescriptor(int fd);
    // As LoadFromDescriptor, for a file whose root element holds a long run of children tagged childTag (a
    // table file): a UTF-8 file of at least two pieces' worth of bytes is cut just before such children
    // into pieces parsed at once on threads of their own. The outcome is LoadFromDescriptor's: the same
    // children with the same content in the same order, and for a file that does not load the same
    // LoadError (a file whose pieces do not all parse, or that is not cut cleanly, is parsed whole). The
    // root's children are reached through PieceCount and FirstOfPiece; the root itself keeps only its
    // name and attributes then.
    bool LoadFromDescriptorInPieces(int fd, std::string_view childTag, const TPieceSplit& split);
    // The pieces the root's children were loaded in: 1 after a load of the whole document, 0 for an empty
    // document.
    size_t PieceCount() const;
    // The first of the root's children in piece (0-based); its following ones up to the piece's end by
    // NextSibling. None for an empty piece. Unlike one document, different pieces may be read on
    // different threads at once (each piece by one thread).
    TXmlElement FirstOfPiece(size_t piece) const;
    // As LoadFromFile, from bytes in memory (encoded as a file would be).
    bool LoadFromMemory(std::string_view bytes);
    // Why the last load gave false, in Czech words a user can act on: the system's reason the file could
    // not be read ("přístup odepřen ..."), that it is a folder or no regular file, an unknown encoding, a
    // byte the declared single-byte code page leaves undefined or a byte order mark that contradicts the
    // declaration, or where the XML is malformed or cut short ("na řádku L, sloupci C"). Empty after a
    // load that succeeded.
    const std::string& LoadError() const { return loadError_; }

    // The root element, or none for an empty document.
    TXmlElement Root() const;
    // Empties the document and gives it a root element of this name; returns the root.
    TXmlElement SetRootTag(std::string_view tag);

    // Replaces the file with the whole document, atomically: the text goes to a temporary file in the same
    // folder, is flushed to disk, and is renamed over the target, so the target always holds either the old
    // or the new document. Raises Exception "Nelze uložit soubor <path>: <reason>" and leaves the old file
    // as it was when anything fails.
    void SaveToFile(const std::filesystem::path& path) const;
    // Writes the document to path and flushes it to disk, without the rename; for callers that stage files
    // and rename them themselves. Raises as SaveToFile; a failed write may leave path partly written.
    void WriteToFileDurably(const std::filesystem::path& path) const;
    // The document as UTF-8 text with its declaration, exactly as the save functions write it.
    std::string ToText() const;

    // Empties the document.
    void Clear();

private:
    // Parses the pieces of a large UTF-8 text in place; false (nothing kept) where the whole text has to be
    // parsed instead.
    bool ParsePieces(char* text, size_t size, std::string_view childTag, const TPieceSplit& split);
    // Writes and flushes the document to path, naming target in an error.
    void WriteDurably(const std::filesystem::path& path, const std::filesystem::path& target) const;

    std::unique_ptr<pugi::xml_document> document_;
    std::string loadError_;
    struct TText;
    std::unique_ptr<TText> text_;  // the loaded text the document's names and values point into
};

// Appends text to out as XML character data: "&", "<", ">" and carriage returns escaped, everything else
// as it is. The one escaping routine of the files whose writers stream their fixed layout themselves (the
// table files, the commit record).
void AppendXmlEscaped(std::string& out, std::string_view text);

// The pugixml parse options every document is loaded with: what a parse of the same files must use to be
// the floor a load is measured against.
unsigned XmlParseOptions();

}  // namespace tulma
