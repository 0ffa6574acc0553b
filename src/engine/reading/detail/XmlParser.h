// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A namespace-aware XML parser for data files, built on expat and closed to everything a data
// file has no use for: a document type declaration (and with it every entity, internal or
// external) is refused as soon as it starts, no external entity or DTD is ever fetched or
// read, and expansion stays bounded by expat's amplification limit besides.

#include <memory>
#include <string>
#include <string_view>

#include "engine/reading/detail/LineReader.h"

namespace strativa {

// What the parser reports. A handler stops the parse by calling stop(): with a fault, the
// parse fails with it; without one, the parse ends early as a success (a recogniser that has
// seen enough).
class XmlHandler {
  public:
    virtual ~XmlHandler() = default;

    // An element starts: its namespace URI (empty for none) and local name. `attributes` is
    // expat's list of name, value pairs, each name namespace URI '\x01' local name (or the
    // bare local name for an attribute without a prefix), ending with a null pointer.
    virtual void start(std::string_view uri, std::string_view local, const char** attributes) = 0;
    virtual void end() = 0;
    // A piece of an element's text; one text may come in several pieces.
    virtual void text(std::string_view piece) = 0;

    void stop(std::string fault = {});
    bool stopped() const { return stopped_; }
    const std::string& fault() const { return fault_; }

    // The line of the file the parser is at, for faults (1 before the parse starts).
    int line() const;

    // The value of the attribute without a namespace named `local`, or nullptr.
    static const char* attribute(const char** attributes, std::string_view local);

  private:
    friend class XmlParser;
    std::string fault_;
    bool stopped_ = false;
    void* parser_ = nullptr;  // the expat parser while one runs
};

class XmlParser {
  public:
    explicit XmlParser(XmlHandler& handler);
    ~XmlParser();
    XmlParser(const XmlParser&) = delete;
    XmlParser& operator=(const XmlParser&) = delete;

    // Parses the next bytes of the document; `last` for the end of it. False when the parse
    // has ended: the handler stopped it, or the bytes are not well-formed XML (`fault()` then
    // says where and why), or the document type declaration was refused.
    bool parse(std::string_view bytes, bool last);

    // Why the parse failed; empty while it goes on or after a handler's plain stop.
    const std::string& fault() const { return fault_; }

  private:
    struct Expat;
    XmlHandler& handler_;
    std::unique_ptr<Expat> expat_;
    std::string fault_;
};

// Parses the rest of the file as one XML document. Empty on success, else why it failed
// (a fault of the file, of its reading or of the handler).
std::string ParseXmlFile(LineReader& reader, XmlHandler& handler);

}  // namespace strativa
