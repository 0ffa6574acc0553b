// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/reading/detail/XmlParser.h"

// Debian's expat is built with DTD support; its configuration tells the header so, which
// then declares the bounds of entity expansion.
#include <expat_config.h>

#include <expat.h>

#include <cstring>

#include "engine/reading/detail/SoundingRead.h"
#include "engine/reading/detail/TextFields.h"

namespace strativa {

namespace {

// Separates a namespace URI from the local name in the names expat reports.
constexpr char kNamespaceSeparator = '\x01';

// Bounds of entity expansion, in case one ever got past the refused declaration: a document
// may grow to at most this many times its own size, checked once it has 64 KiB of output.
constexpr float kMaximumAmplification = 4.0f;
constexpr unsigned long long kAmplificationThreshold = 64 * 1024;

// Used by both the document type and the entity declaration callbacks, so either one ends the
// parse with the same words.
constexpr const char* kDoctypeRefused =
    "the file declares a document type (<!DOCTYPE ...>), which a sounding file has no use for; "
    "it is not read, so that no entity is expanded and nothing outside the file is fetched";

// The pointer is the XmlHandler address given to XML_SetUserData, so the cast must name exactly
// that type.
XmlHandler& handlerOf(void* data) {
    return *static_cast<XmlHandler*>(data);
}

// Expat joins URI and local name with the separator and reports a bare name for an element in no
// namespace, which gives an empty URI here. Both views point into expat's own string and hold only
// during the callback.
std::pair<std::string_view, std::string_view> splitName(const char* name) {
    const std::string_view text(name);
    const std::size_t at = text.find(kNamespaceSeparator);
    if (at == std::string_view::npos) {
        return {{}, text};
    }
    return {text.substr(0, at), text.substr(at + 1)};
}

}  // namespace

struct XmlParser::Expat {
    XML_Parser parser = nullptr;
};

// The first call wins, so a later stop cannot replace its fault. XML_FALSE makes the stop final
// rather than a pause, and XML_Parse then returns an error status even for a stop without a fault.
void XmlHandler::stop(std::string fault) {
    if (stopped_) {
        return;
    }
    stopped_ = true;
    fault_ = std::move(fault);
    if (parser_ != nullptr) {
        XML_StopParser(static_cast<XML_Parser>(parser_), XML_FALSE);
    }
}

int XmlHandler::line() const {
    return parser_ != nullptr
               ? static_cast<int>(XML_GetCurrentLineNumber(static_cast<XML_Parser>(parser_)))
               : 1;
}

const char* XmlHandler::attribute(const char** attributes, std::string_view local) {
    // Names and values alternate, hence the step of two. The whole reported name is compared, so
    // an attribute with a namespace prefix does not match its bare local name.
    for (const char** a = attributes; a != nullptr && a[0] != nullptr; a += 2) {
        if (std::string_view(a[0]) == local) {
            return a[1];
        }
    }
    return nullptr;
}

XmlParser::XmlParser(XmlHandler& handler) : handler_(handler), expat_(std::make_unique<Expat>()) {
    XML_Parser parser = XML_ParserCreateNS(nullptr, kNamespaceSeparator);
    if (parser == nullptr) {
        // The constructor reports this through `fault_`; parse() then returns false at once
        // because the parser is null.
        fault_ = "out of memory for the XML parser";
        return;
    }
    expat_->parser = parser;
    // Lets the handler's stop() and line() reach the running parser from inside a callback.
    handler_.parser_ = parser;
    XML_SetUserData(parser, &handler_);
    // Neither the external DTD subset nor any parameter entity is ever read, and an
    // external entity reference is an error rather than a fetch.
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetExternalEntityRefHandler(
        parser,
        [](XML_Parser, const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*) -> int {
            return XML_STATUS_ERROR;
        });
    XML_SetBillionLaughsAttackProtectionMaximumAmplification(parser, kMaximumAmplification);
    XML_SetBillionLaughsAttackProtectionActivationThreshold(parser, kAmplificationThreshold);
    XML_SetStartDoctypeDeclHandler(
        parser, [](void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
            handlerOf(data).stop(kDoctypeRefused);
        });
    // A second guard behind the document type callback: an entity declaration stops the parse too.
    XML_SetEntityDeclHandler(
        parser,
        [](void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*, const XML_Char*,
           const XML_Char*, const XML_Char*) { handlerOf(data).stop(kDoctypeRefused); });
    XML_SetElementHandler(
        parser,
        [](void* data, const XML_Char* name, const XML_Char** attributes) {
            XmlHandler& handler = handlerOf(data);
            // Expat may still deliver some events after XML_StopParser, so each callback checks
            // that the handler has not already finished.
            if (!handler.stopped()) {
                const auto [uri, local] = splitName(name);
                handler.start(uri, local, attributes);
            }
        },
        [](void* data, const XML_Char*) {
            XmlHandler& handler = handlerOf(data);
            if (!handler.stopped()) {
                handler.end();
            }
        });
    // The text is not null-terminated, so its length has to come from expat.
    XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int length) {
        XmlHandler& handler = handlerOf(data);
        if (!handler.stopped()) {
            handler.text(std::string_view(text, static_cast<std::size_t>(length)));
        }
    });
}

// The handler outlives the parser, so its pointer is cleared before the parser is freed. Its
// stopped state and fault stay readable, while line() falls back to 1.
XmlParser::~XmlParser() {
    if (expat_->parser != nullptr) {
        handler_.parser_ = nullptr;
        XML_ParserFree(expat_->parser);
    }
}

bool XmlParser::parse(std::string_view bytes, bool last) {
    // An ended parse stays ended: further bytes are not given to expat after a stop or a fault.
    if (expat_->parser == nullptr || handler_.stopped() || !fault_.empty()) {
        return false;
    }
    const XML_Status status = XML_Parse(
        expat_->parser, bytes.data(), static_cast<int>(bytes.size()), last ? XML_TRUE : XML_FALSE);
    // Checked before the status, because a stop also shows up as an expat error and would
    // otherwise be reported as malformed XML. A stop without a fault leaves `fault_` empty, which
    // callers read as success.
    if (handler_.stopped()) {
        fault_ = handler_.fault();
        if (!fault_.empty()) {
            fault_ = AtLine(handler_.line(), fault_);
        }
        return false;
    }
    if (status != XML_STATUS_OK) {
        const XML_Error error = XML_GetErrorCode(expat_->parser);
        // Expat counts columns from 0 and lines from 1, so only the column is raised by one.
        fault_ =
            AtLine(handler_.line(),
                   std::string("not well-formed XML (") + XML_ErrorString(error) + ", column " +
                       std::to_string(XML_GetCurrentColumnNumber(expat_->parser) + 1) + ")");
        return false;
    }
    return true;
}

std::string ParseXmlFile(LineReader& reader, XmlHandler& handler) {
    XmlParser parser(handler);
    if (!parser.fault().empty()) {
        return parser.fault();
    }
    std::string_view bytes;
    while (true) {
        const LineReader::Result result = reader.nextBytes(bytes);
        if (result == LineReader::Result::End) {
            // The empty last piece tells expat that the document is over; only then can it report
            // an element left open by a file that was cut short.
            parser.parse({}, true);
            return parser.fault();
        }
        if (result != LineReader::Result::Line) {
            return LineFault(result, reader);
        }
        if (!parser.parse(bytes, false)) {
            // Empty when the handler stopped on purpose, so an early end counts as success and the
            // rest of the file is not read.
            return parser.fault();
        }
    }
}

}  // namespace strativa
