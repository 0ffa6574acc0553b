// SPDX-License-Identifier: GPL-3.0-or-later
// BRO-XML CPT: `dispatchDataResponse/dispatchDocument/CPT_O`, elements matched by their
// namespace and local name (files bind the namespaces to any prefixes). The readings are the
// text of `conePenetrationTest/cptResult/values`: records of 25 values in a fixed order, the
// values split by the token separator and the records by the block separator of the
// `swe:TextEncoding` before them. The `parameters` list after them says which columns hold
// values; a column marked "nee" is ignored.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "engine/reading/detail/ReadingUnits.h"
#include "engine/reading/detail/TextFields.h"
#include "engine/reading/detail/XmlParser.h"
#include "engine/reading/formats/FormatReaders.h"

namespace strativa {

namespace {

// Namespaces are compared as whole strings, version number included. A file bound to another
// version of the CPT namespace is therefore refused at its root element.
constexpr std::string_view kDscpt = "http://www.broservices.nl/xsd/dscpt/1.1";
constexpr std::string_view kCptCommon = "http://www.broservices.nl/xsd/cptcommon/1.1";
constexpr std::string_view kBroCommon = "http://www.broservices.nl/xsd/brocommon/3.0";
constexpr std::string_view kGml = "http://www.opengis.net/gml/3.2";
constexpr std::string_view kSwe = "http://www.opengis.net/swe/2.0";
constexpr std::string_view kOm = "http://www.opengis.net/om/2.0";

// The column names in record order. The length of this table is the number of values endRecord
// demands, and finish compares the file's parameters list with it name by name.
constexpr const auto& kColumns = kBroXmlColumns;

// The columns the program keeps, and where each sits in a record.
enum Kept { kPenetration, kDepth, kTip, kSleeve, kU1, kU2, kU3, kKeptCount };
// Indexed by Kept, so both must stay in the same order. The positions count from 0: kTip is entry
// 2 and holds 3, the fourth value of a record.
constexpr std::array<int, kKeptCount> kKeptColumn = {0, 1, 3, 18, 21, 22, 23};

// Marks a value that was not measured. endValue turns it into kNoPorePressure in any kept column,
// and finish then decides whether the record can stay.
constexpr double kVoid = -999999.0;
constexpr std::size_t kMaxValueLength = 64;   // longer than any number
constexpr std::size_t kMaxHeaderText = 4096;  // the text of one header element
constexpr std::size_t kMaxNesting = 256;      // elements within elements

// The elements the reader looks at; every other one is Other, and nothing inside an Other is
// looked at.
enum class Node {
    Other,
    Root,
    Document,
    Cpt,
    BroId,
    DeliveredLocation,
    Point,
    Pos,
    VerticalPosition,
    Offset,
    VerticalDatum,
    Survey,
    Trajectory,
    Predrilled,
    Penetrometer,
    SurfaceQuotient,
    Test,
    PhenomenonTime,
    TimeInstant,
    TimePosition,
    Result,
    Encoding,
    TextEncoding,
    Values,
    Parameters,
    Parameter,
    DissipationPerformed,
    DissipationTest,
    GroundwaterLevel,
};

// One step down the tree: the element `local` of namespace `uri`, directly inside `parent`, is
// `node`. The parent is part of the key so that an element of the same name elsewhere in the file
// is not mistaken for it.
struct Child {
    Node parent;
    std::string_view uri;
    std::string_view local;
    Node node;
};

// A path has to be listed link by link, because an element missing here becomes Other and hides
// all that is inside it: predrilledDepth is reached only through Survey and Trajectory. A new
// element with text also needs a case in keepsText and in headerValue. The children of Parameters
// are not listed; childOf handles them by rule.
constexpr Child kChildren[] = {
    {Node::Root, kDscpt, "dispatchDocument", Node::Document},
    {Node::Document, kDscpt, "CPT_O", Node::Cpt},
    {Node::Cpt, kBroCommon, "broId", Node::BroId},
    {Node::Cpt, kDscpt, "deliveredLocation", Node::DeliveredLocation},
    {Node::DeliveredLocation, kCptCommon, "location", Node::Point},
    {Node::Point, kGml, "pos", Node::Pos},
    {Node::Cpt, kDscpt, "deliveredVerticalPosition", Node::VerticalPosition},
    {Node::VerticalPosition, kCptCommon, "offset", Node::Offset},
    {Node::VerticalPosition, kCptCommon, "verticalDatum", Node::VerticalDatum},
    {Node::Cpt, kDscpt, "conePenetrometerSurvey", Node::Survey},
    {Node::Survey, kCptCommon, "trajectory", Node::Trajectory},
    {Node::Trajectory, kCptCommon, "predrilledDepth", Node::Predrilled},
    {Node::Survey, kCptCommon, "conePenetrometer", Node::Penetrometer},
    {Node::Penetrometer, kCptCommon, "coneSurfaceQuotient", Node::SurfaceQuotient},
    {Node::Survey, kCptCommon, "conePenetrationTest", Node::Test},
    {Node::Test, kOm, "phenomenonTime", Node::PhenomenonTime},
    {Node::PhenomenonTime, kGml, "TimeInstant", Node::TimeInstant},
    {Node::TimeInstant, kGml, "timePosition", Node::TimePosition},
    {Node::Test, kCptCommon, "cptResult", Node::Result},
    {Node::Result, kSwe, "encoding", Node::Encoding},
    {Node::Encoding, kSwe, "TextEncoding", Node::TextEncoding},
    {Node::Result, kCptCommon, "values", Node::Values},
    {Node::Survey, kCptCommon, "parameters", Node::Parameters},
    {Node::Survey, kCptCommon, "dissipationTestPerformed", Node::DissipationPerformed},
    {Node::Survey, kCptCommon, "dissipationTest", Node::DissipationTest},
    {Node::Survey, kCptCommon, "groundwaterLevel", Node::GroundwaterLevel},
    {Node::Cpt, kDscpt, "groundwaterLevel", Node::GroundwaterLevel},
};

// Text of these elements is collected and handed to headerValue when they end. Values is not among
// them, since its text may be very long and is split while it arrives.
bool keepsText(Node node) {
    switch (node) {
        case Node::BroId:
        case Node::Pos:
        case Node::Offset:
        case Node::VerticalDatum:
        case Node::Predrilled:
        case Node::SurfaceQuotient:
        case Node::TimePosition:
        case Node::Parameter:
        case Node::DissipationPerformed:
        case Node::GroundwaterLevel:
            return true;
        default:
            return false;
    }
}

std::string describeName(std::string_view uri, std::string_view local) {
    return uri.empty() ? "'" + std::string(local) + "' (in no namespace)"
                       : "'" + std::string(local) + "' in the namespace " + std::string(uri);
}

// "urn:ogc:def:crs:EPSG::28992" as "EPSG:28992"; another name as it stands.
std::string systemName(std::string_view srsName) {
    const std::size_t at = srsName.find("EPSG:");
    if (at == std::string_view::npos) {
        return std::string(srsName);
    }
    // For "urn:ogc:def:crs:EPSG::28992" the rest after "EPSG:" is ":28992", and cutting at its
    // last colon leaves 28992. If a version stands between the colons it is dropped in the same
    // way.
    std::string_view code = srsName.substr(at + 5);
    const std::size_t colon = code.rfind(':');
    if (colon != std::string_view::npos) {
        code = code.substr(colon + 1);
    }
    return "EPSG:" + std::string(code);
}

std::string_view trimSpace(std::string_view text) {
    // Line ends count as space here, unlike in TrimBlanks, because the text of an XML element may
    // be broken over lines.
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && space(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string plainNumber(double value) {
    char text[32];
    // Six significant digits without closing zeros, so 1.50 becomes "1.5". Sign, digits and
    // exponent fit well within the 32 characters.
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// What the first bytes of a file say about it being a BRO-XML CPT.
struct BroXmlLook {
    bool xml = false;  // the bytes begin an XML document (a declaration or an element)
    bool bro = false;  // its root element and a CPT_O in the CPT namespace were seen
    std::string why;   // when xml but not bro: what the file is instead
};

// The first bytes only: the root element and a CPT_O below it.
class Recogniser : public XmlHandler {
  public:
    // Stops as soon as the answer is known, with no fault, so that the parse counts as a success.
    // The root element must match exactly; after that a CPT_O at any depth is enough. If the bytes
    // run out first, `look` keeps xml set and both bro and why empty, which lookAt turns into a
    // message.
    void start(std::string_view uri, std::string_view local, const char**) override {
        ++depth_;
        if (depth_ == 1) {
            look.xml = true;
            if (uri != kDscpt || local != "dispatchDataResponse") {
                look.why = "an XML file whose root element is " + describeName(uri, local) +
                           ", not a BRO CPT (dispatchDataResponse in " + std::string(kDscpt) + ")";
                stop();
            }
        } else if (uri == kDscpt && local == "CPT_O") {
            look.bro = true;
            stop();
        }
    }
    void end() override { --depth_; }
    void text(std::string_view) override {}

    BroXmlLook look;

  private:
    int depth_ = 0;
};

// The kept columns of one record, indexed by Kept. Void and unreadable values are stored as
// kNoPorePressure, which finish detects with isnan.
struct Record {
    std::array<float, kKeptCount> values;
};

// A value of a kept column that is not a number: where, for the fault if the column is used.
struct BadValue {
    int record = 0;
    std::string text;
};

// Collects the CPT while the parser runs and judges it afterwards. Header texts go through text_
// to headerValue, and the readings through valuesText, endValue and endRecord into records_. Which
// columns count is known only from the parameters list after the readings, so finish does the
// choosing, once the parse has succeeded.
class BroReader : public XmlHandler {
  public:
    void start(std::string_view uri, std::string_view local, const char** attributes) override;
    void end() override;
    void text(std::string_view piece) override;

    // Puts the readings and header values into `read` once the document was parsed.
    void finish(SoundingRead& read);

  private:
    Node childOf(Node parent, std::string_view uri, std::string_view local) const;
    void headerValue(Node node, std::string_view text);
    void valuesText(std::string_view piece);
    void endValue();
    void endRecord();
    std::optional<double> metres(std::string_view text, const std::string& unit, const char* what);

    // The path from the root to the current element, with one entry for each open element, Other
    // included, so that end() can drop exactly one.
    std::vector<Node> open_;
    std::string text_;  // the text of the header element open now
    std::string unit_;  // its uom attribute
    int cpts_ = 0;      // CPT_O elements seen

    // The readings.
    char tokenSeparator_ = ',';
    char blockSeparator_ = ';';
    int valuesElements_ = 0;
    std::string value_;
    // The position, from 0, of the value being read, which is also the number of values the
    // current record has so far.
    int column_ = 0;
    // Reused from record to record without clearing. No old value survives, since endRecord
    // accepts only a full record, in which each kept column has been written again.
    Record record_{};
    std::vector<Record> records_;
    // The first bad value of each kept column. It cannot be a fault at once, because the column
    // may turn out to be marked "nee".
    std::array<std::optional<BadValue>, kKeptCount> bad_;

    // The parameters list: names in order, and which hold values.
    std::vector<std::string> parameterNames_;
    // Runs parallel to parameterNames_: entry i tells whether column i holds values.
    std::vector<bool> parameterUsed_;
    std::string parameterName_;
    bool parametersSeen_ = false;

    // Header values.
    SoundingHeader header_;
    std::string date_;
    int dissipationTests_ = 0;
    bool dissipationPerformed_ = false;
    std::vector<std::string> warnings_;
};

Node BroReader::childOf(Node parent, std::string_view uri, std::string_view local) const {
    for (const Child& child : kChildren) {
        if (child.parent == parent && child.uri == uri && child.local == local) {
            return child.node;
        }
    }
    // Any element of this namespace inside the list counts as a parameter, whatever its name, so
    // that finish can report an unknown column instead of passing over it.
    if (parent == Node::Parameters && uri == kCptCommon) {
        return Node::Parameter;
    }
    return Node::Other;
}

void BroReader::start(std::string_view uri, std::string_view local, const char** attributes) {
    if (open_.size() >= kMaxNesting) {
        stop("elements nested more than " + std::to_string(kMaxNesting) + " deep");
        return;
    }
    // Nothing is open yet, so this is the root element. It has no parent to look up and is checked
    // directly.
    if (open_.empty()) {
        if (uri != kDscpt || local != "dispatchDataResponse") {
            stop("the root element is " + describeName(uri, local) +
                 ", not a BRO CPT (dispatchDataResponse in " + std::string(kDscpt) + ")");
            return;
        }
        open_.push_back(Node::Root);
        return;
    }
    const Node parent = open_.back();
    Node node = parent == Node::Other ? Node::Other : childOf(parent, uri, local);
    if (node == Node::Cpt) {
        // One sounding is read: a second CPT in the same file is named in a warning.
        if (++cpts_ > 1) {
            node = Node::Other;
        }
    }
    // Other elements are pushed too, or the pop in end() would remove the wrong entry and shift
    // all that follows.
    open_.push_back(node);
    text_.clear();
    unit_.clear();
    if (node == Node::Other) {
        return;
    }
    // Kept until the element ends, since the number the unit belongs to comes later as text.
    if (const char* uom = XmlHandler::attribute(attributes, "uom")) {
        unit_ = uom;
    }
    switch (node) {
        case Node::Point:
            if (const char* srs = XmlHandler::attribute(attributes, "srsName")) {
                header_.coordinateSystem = systemName(srs);
            }
            break;
        case Node::TextEncoding: {
            // Takes a separator only if it is a single byte and not a digit, sign or decimal
            // point, since splitting at those would cut a number such as -1.5 apart. An absent
            // attribute leaves the default in place.
            const auto separator = [&](const char* name, char& into) {
                const char* given = XmlHandler::attribute(attributes, name);
                if (given == nullptr) {
                    return true;
                }
                const std::string_view text(given);
                if (text.size() != 1 || text == "." || text == "-" || text == "+" ||
                    (text[0] >= '0' && text[0] <= '9')) {
                    stop(std::string("the readings' ") + name + " is '" + std::string(text) +
                         "', which the program cannot split at");
                    return false;
                }
                into = text[0];
                return true;
            };
            if (const char* decimal = XmlHandler::attribute(attributes, "decimalSeparator");
                decimal != nullptr && std::string_view(decimal) != ".") {
                stop("the readings' decimal separator is '" + std::string(decimal) +
                     "'; the program reads numbers with a decimal point");
                return;
            }
            // The comparison comes after both attributes are taken, so a clash with a default is
            // found too: a file stating just the token separator ';' meets the default block
            // separator ';' and is refused. The chain also keeps a second check from running after
            // the first has stopped the parse.
            if (separator("tokenSeparator", tokenSeparator_) &&
                separator("blockSeparator", blockSeparator_) &&
                tokenSeparator_ == blockSeparator_) {
                stop("the readings' token and block separators are the same");
            }
            break;
        }
        case Node::Values:
            // Values of a second set would be appended to records_ as though they belonged to the
            // first.
            if (++valuesElements_ > 1) {
                stop("the cone penetration test holds more than one set of readings (values)");
            }
            break;
        case Node::Parameters:
            parametersSeen_ = true;
            break;
        case Node::Parameter:
            // The element's name is the column's name, and its text, ja or nee, is known only when
            // it ends.
            parameterName_ = std::string(local);
            break;
        case Node::DissipationTest:
            ++dissipationTests_;
            break;
        default:
            break;
    }
}

void BroReader::end() {
    const Node node = open_.back();
    open_.pop_back();
    if (node == Node::Values) {
        // Closes a last record that has no block separator after it. The column is tested as well
        // as the text, because a record ending in a token separator has an empty last value that
        // still counts.
        if (column_ > 0 || !value_.empty()) {
            endValue();
            endRecord();
        }
    } else if (keepsText(node)) {
        // Done at the end of the element because its text may have come in several pieces.
        headerValue(node, trimSpace(text_));
    }
    text_.clear();
}

void BroReader::text(std::string_view piece) {
    const Node node = open_.empty() ? Node::Other : open_.back();
    if (node == Node::Values) {
        valuesText(piece);
    } else if (keepsText(node)) {
        // Checked before the piece is added, so text_ does not grow past the limit.
        if (text_.size() + piece.size() > kMaxHeaderText) {
            stop("the text of one header element is longer than " + std::to_string(kMaxHeaderText) +
                 " characters");
            return;
        }
        text_.append(piece);
    }
}

std::optional<double> BroReader::metres(std::string_view text, const std::string& unit,
                                        const char* what) {
    const std::optional<double> value = ParseDouble(text);
    // A length without a unit is taken to be in metres. If the number or its unit cannot be read,
    // a warning is left and the caller gets nullopt: a bad header value does not stop the readings
    // from loading.
    const std::optional<double> perUnit = MetresPerUnit(unit.empty() ? "m" : unit);
    if (!value || !perUnit) {
        warnings_.push_back(std::string(what) + " '" + std::string(text) + "' (" + unit +
                            ") is not a length the program reads; left out");
        return std::nullopt;
    }
    return *value * *perUnit;
}

void BroReader::headerValue(Node node, std::string_view text) {
    switch (node) {
        case Node::BroId:
            header_.testId = std::string(text);
            break;
        case Node::Pos: {
            // Exactly two numbers are accepted, and both coordinates are set or neither. A
            // position with three numbers gives a warning and is left out, as nothing here would
            // use the third.
            const std::vector<std::string_view> parts = SplitAt(text, ' ');
            const std::optional<double> x =
                parts.size() == 2 ? ParseDouble(parts[0]) : std::nullopt;
            const std::optional<double> y =
                parts.size() == 2 ? ParseDouble(parts[1]) : std::nullopt;
            if (x && y) {
                header_.x = *x;
                header_.y = *y;
            } else {
                warnings_.push_back("the delivered location '" + std::string(text) +
                                    "' is not two numbers; left out");
            }
            break;
        }
        case Node::Offset:
            header_.surfaceLevel = metres(text, unit_, "the surface level (offset)");
            break;
        case Node::VerticalDatum:
            header_.surfaceDatum = std::string(text);
            break;
        case Node::Predrilled:
            header_.predrilledDepth = metres(text, unit_, "the pre-drilled depth");
            break;
        case Node::SurfaceQuotient:
            // A stated 0 is a file that leaves the ratio open.
            if (const std::optional<double> a = ParseDouble(text); a && *a > 0.0 && *a <= 1.0) {
                header_.areaRatio = *a;
            } else if (!a || *a != 0.0) {
                warnings_.push_back("the cone's area ratio (coneSurfaceQuotient) '" +
                                    std::string(text) + "' is not a number from 0 to 1; left out");
            }
            break;
        case Node::TimePosition:
            // Keeps the date of a date and time: "2019-03-07T10:15:00" becomes "2019-03-07". A
            // shorter text such as "2019" is kept whole.
            date_ = std::string(text.substr(0, 10));
            break;
        case Node::Parameter:
            // Name and mark are added together so that both lists stay equally long. A mark other
            // than ja or nee adds a name alone, but it also fails the parse, so finish does not
            // see the lists out of step.
            parameterNames_.push_back(parameterName_);
            if (text == "ja" || text == "nee") {
                parameterUsed_.push_back(text == "ja");
            } else {
                stop("the parameters list marks " + parameterName_ + " '" + std::string(text) +
                     "', neither ja nor nee");
            }
            break;
        case Node::DissipationPerformed:
            dissipationPerformed_ = text == "ja";
            break;
        case Node::GroundwaterLevel:
            // The level may stand in two places of the file. The last readable one is kept, and an
            // unreadable one does not erase it.
            if (const std::optional<double> level = metres(text, unit_, "the groundwater level")) {
                header_.waterLevel = level;
                header_.waterLevelReference = "below surface";
            }
            break;
        default:
            break;
    }
}

void BroReader::valuesText(std::string_view piece) {
    // The text comes in pieces that can break anywhere, so the state lives in value_ and column_
    // between calls: "12." followed by "34," gives the one value 12.34. Separators are tested
    // before blanks, because a file may declare a blank or a line end as its separator.
    for (const char c : piece) {
        if (c == tokenSeparator_) {
            endValue();
        } else if (c == blockSeparator_) {
            // A block separator after the last record (or blanks alone) closes no record.
            if (column_ > 0 || !value_.empty()) {
                endValue();
                endRecord();
            }
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            // Blanks and line ends around values and records.
            if (!value_.empty()) {
                value_ += c;
            }
        } else if (value_.size() < kMaxValueLength) {
            value_ += c;
        } else {
            stop("record " + std::to_string(records_.size() + 1) + " holds a value longer than " +
                 std::to_string(kMaxValueLength) + " characters");
            return;
        }
        // endRecord may have stopped the parse. The rest of the piece must then be left alone, or
        // further records would be handled after the fault.
        if (stopped()) {
            return;
        }
    }
}

void BroReader::endValue() {
    const std::string_view text = trimSpace(value_);
    // Columns the program does not keep match no entry, so they are counted below but not parsed.
    for (int kept = 0; kept < kKeptCount; ++kept) {
        if (kKeptColumn[static_cast<std::size_t>(kept)] != column_) {
            continue;
        }
        float value = 0.0f;
        std::string fault;
        if (ReadScaled(text, 1.0, value, fault)) {
            // A float equal to the void value may come from a text near it: compare exactly.
            if (value == static_cast<float>(kVoid) && ParseDouble(text) == kVoid) {
                value = kNoPorePressure;
            }
        } else {
            auto& bad = bad_[static_cast<std::size_t>(kept)];
            // Only the first bad value of a column is remembered, with its record counted from 1,
            // as that is the one the fault names.
            if (!bad) {
                bad = BadValue{static_cast<int>(records_.size()) + 1, std::string(text)};
            }
            value = kNoPorePressure;
        }
        record_.values[static_cast<std::size_t>(kept)] = value;
    }
    // Goes on counting past the last known column, so that endRecord can report how many values an
    // overlong record really has.
    ++column_;
    value_.clear();
}

void BroReader::endRecord() {
    const int record = static_cast<int>(records_.size()) + 1;
    // Values are known by their position alone, so one value missing would put all those after it
    // in the wrong column. The file is refused rather than the record skipped.
    if (column_ != static_cast<int>(kColumns.size())) {
        stop("record " + std::to_string(record) + " of the readings has " +
             std::to_string(column_) + " values where every record has " +
             std::to_string(kColumns.size()));
        return;
    }
    if (records_.size() >= static_cast<std::size_t>(kMaxReadingsInFile)) {
        stop("more than " + std::to_string(kMaxReadingsInFile) + " readings; at most " +
             std::to_string(kMaxReadings) + " can be loaded");
        return;
    }
    records_.push_back(record_);
    column_ = 0;
}

void BroReader::finish(SoundingRead& read) {
    read.fileUnits = Units::SI;
    read.selfDescribing = true;
    // The checks go from the outside in, so that the fault names the outermost part that is
    // missing. A CPT without a values element, for example, is not reported as lacking its
    // parameters.
    if (cpts_ == 0) {
        read.fault = "the file holds no CPT (CPT_O in " + std::string(kDscpt) + ")";
        return;
    }
    if (valuesElements_ == 0) {
        read.fault = "the CPT holds no readings (conePenetrationTest/cptResult/values)";
        return;
    }
    if (!parametersSeen_) {
        read.fault =
            "the CPT has no parameters list, which says which columns of the readings hold values";
        return;
    }
    // Runs to the longer of the two lists, so that a short one and a long one are both caught.
    // With 25 known columns, a list of 24 names fails with "nothing" as column 25, and one of 26
    // fails on the count.
    for (std::size_t i = 0; i < std::max(parameterNames_.size(), kColumns.size()); ++i) {
        if (i < parameterNames_.size() && i < kColumns.size() &&
            parameterNames_[i] == kColumns[i]) {
            continue;
        }
        read.fault = i >= kColumns.size()
                         ? "the parameters list names " + std::to_string(parameterNames_.size()) +
                               " columns where the readings have " + std::to_string(kColumns.size())
                         : "the parameters list names " +
                               (i < parameterNames_.size() ? "'" + parameterNames_[i] + "'"
                                                           : std::string("nothing")) +
                               " as column " + std::to_string(i + 1) +
                               " where the readings' column " + std::to_string(i + 1) + " is " +
                               std::string(kColumns[i]) +
                               ": the columns are not the ones the program knows";
        return;
    }
    // Indexing parameterUsed_ relies on the loop above, which has shown the list to be exactly as
    // long as kColumns.
    const auto used = [this](Kept kept) {
        return parameterUsed_[static_cast<std::size_t>(kKeptColumn[kept])];
    };
    const auto name = [](Kept kept) { return std::string(kColumns[kKeptColumn[kept]]); };
    if (!used(kTip) || !used(kSleeve)) {
        const Kept missing = used(kTip) ? kSleeve : kTip;
        read.fault = std::string("the readings have no ") +
                     (missing == kTip ? "cone resistance" : "sleeve friction") + " (" +
                     name(missing) + " is marked nee)";
        return;
    }
    // The penetration length stands in for the depth when the depth column is marked nee. It is
    // used as it is, without a correction, and the columns below name it for what it is.
    const Kept depthFrom = used(kDepth) ? kDepth : kPenetration;
    if (!used(depthFrom)) {
        read.fault = "the readings have neither a depth nor a penetration length (both marked nee)";
        return;
    }
    for (int kept = 0; kept < kKeptCount; ++kept) {
        const Kept k = static_cast<Kept>(kept);
        // Leaves out whichever of depth and penetration length is not used: a bad penetration
        // length does no harm while the depth column serves. If several columns have bad values,
        // the first in the order of Kept is reported, not the earliest record.
        const bool taken =
            k == depthFrom || k == kTip || k == kSleeve || k == kU1 || k == kU2 || k == kU3;
        if (taken && used(k) && bad_[static_cast<std::size_t>(kept)]) {
            const BadValue& bad = *bad_[static_cast<std::size_t>(kept)];
            read.fault = "record " + std::to_string(bad.record) + " of the readings: " + name(k) +
                         " '" + bad.text + "' is not a number";
            return;
        }
    }

    header_.hasU1 = used(kU1);
    header_.hasU2 = used(kU2);
    header_.hasU3 = used(kU3);
    const auto pore = [&](const Record& record, Kept kept) {
        // A column marked nee gives no pressure, even if its records hold numbers.
        return used(kept) ? record.values[kept] : kNoPorePressure;
    };
    std::vector<Reading> readings;
    std::vector<int> numbers;
    readings.reserve(records_.size());
    numbers.reserve(records_.size());
    for (std::size_t i = 0; i < records_.size(); ++i) {
        const Record& record = records_[i];
        const float depth = record.values[depthFrom];
        const float tip = record.values[kTip];
        const float sleeve = record.values[kSleeve];
        // A record needs depth, qc and fs, while a missing pore pressure leaves it in. Dropping
        // void depths here also matters for the sort below, since NaN has no place in an ordering.
        if (std::isnan(depth) || std::isnan(tip) || std::isnan(sleeve)) {
            ++read.leftOutAsVoid;
            continue;
        }
        readings.push_back(
            {depth, tip, sleeve, pore(record, kU1), pore(record, kU2), pore(record, kU3)});
        // Numbers count all records of the file, the left out ones too: if record 2 of 3 is void,
        // the readings kept are numbered 1 and 3.
        numbers.push_back(static_cast<int>(i) + 1);
    }
    records_ = {};

    // In order of depth; readings at the same depth keep the file's order.
    std::size_t goesBack = 0;
    for (std::size_t i = 1; i < readings.size(); ++i) {
        // Counts the steps at which the depth falls, not the readings out of place: 1.0, 1.2, 1.1,
        // 1.3 gives 1. Equal depths do not count.
        goesBack += readings[i].depth < readings[i - 1].depth ? 1 : 0;
    }
    // Positions are sorted instead of the readings, so that readings and record numbers can be put
    // in the same order. If no depth goes back, the order stays as counted out and the sort is
    // skipped.
    std::vector<std::size_t> order(readings.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    if (goesBack > 0) {
        std::stable_sort(order.begin(), order.end(), [&readings](std::size_t a, std::size_t b) {
            return readings[a].depth < readings[b].depth;
        });
    }
    read.readings.reserve(readings.size());
    read.lines.reserve(readings.size());
    for (const std::size_t i : order) {
        read.readings.push_back(readings[i]);
        // This format has no useful line for a reading, so the record number takes its place.
        read.lines.push_back(numbers[i]);
    }

    read.columns = {
        ColumnTaken{depthFrom == kDepth ? "depth" : "penetration length", name(depthFrom), "m"},
        ColumnTaken{"qc", name(kTip), "MPa"}, ColumnTaken{"fs", name(kSleeve), "MPa"}};
    read.sounding = header_;
    read.header.location = header_.testId;
    read.header.date = date_;
    if (header_.waterLevel) {
        read.header.groundWater = plainNumber(*header_.waterLevel);
    }
    if (goesBack > 0) {
        read.notes.push_back("sorted by depth (the file's depth goes back " +
                             std::to_string(goesBack) + (goesBack == 1 ? " time)" : " times)"));
    }
    if (dissipationTests_ > 0 || dissipationPerformed_) {
        read.notes.push_back(dissipationTests_ == 1
                                 ? std::string("its dissipation test is not read")
                                 : "its dissipation tests (" + std::to_string(dissipationTests_) +
                                       ") are not read");
    }
    if (cpts_ > 1) {
        warnings_.push_back(
            "the file holds " + std::to_string(cpts_) + " CPTs; only the first (" +
            (header_.testId.empty() ? std::string("without an id") : header_.testId) +
            ") was read");
    }
    // Replaces the whole list and empties the reader's own, so it has to follow the last warning
    // added above.
    read.warnings = std::move(warnings_);
    if (read.readings.empty()) {
        read.fault = read.leftOutAsVoid > 0
                         ? "every record (" + std::to_string(read.leftOutAsVoid) +
                               ") has a void depth, qc or fs"
                         : "the CPT holds no records";
    }
}

// Looks at the first bytes of a file (LineReader::head) without reading further.
BroXmlLook lookAt(std::string_view head) {
    BroXmlLook look;
    const std::string_view start = trimSpace(head);
    // A head that does not begin with '<' cannot be XML, so the parser is not started and `look`
    // says neither xml nor bro.
    if (!start.starts_with('<')) {
        return look;
    }
    const bool declared = start.starts_with("<?xml");
    Recogniser recogniser;
    XmlParser parser(recogniser);
    // Passed as not the last bytes, because the head usually breaks off in the middle of the
    // document and that must not count as a fault. The return value is not needed: what was seen
    // is in the recogniser, and a fault is asked for below.
    parser.parse(head, false);
    look = recogniser.look;
    if (look.bro) {
        look.why.clear();
        return look;
    }
    if (!declared) {
        // Without a declaration only a BRO file is taken for XML: a title line of another
        // format may start with '<' too.
        look.xml = false;
        look.why.clear();
    } else if (!look.xml) {
        look.xml = true;
        // No root element was seen. Without a parser fault it lies beyond the head; otherwise the
        // parser's own reason is passed on.
        look.why = parser.fault().empty()
                       ? "an XML file whose root element does not start within its first " +
                             std::to_string(head.size()) + " bytes"
                       : "an XML file that cannot be read: " + parser.fault();
    } else if (look.why.empty()) {
        look.why = "a BRO response without a CPT (CPT_O) in its first " +
                   std::to_string(head.size()) + " bytes";
    }
    return look;
}

}  // namespace

// A BRO-XML file is claimed by its root element and the CPT_O in it; a file that declares
// itself XML but is another document is claimed too, with what it is instead, as no other
// format reads XML. Without a declaration a file that is not BRO-XML is left to the others.
bool RecogniseBroXmlFormat(FileHead& head, bool chosen, Recognition& found) {
    const BroXmlLook look = lookAt(head.bytes());
    if (look.bro) {
        return true;
    }
    // Returning true with a fault claims the file and says why it cannot be read. With `chosen`
    // set this also happens to a file that is not XML, so the reader gets a reason instead of a
    // plain refusal.
    if (look.xml || chosen) {
        found.fault = look.xml ? look.why : "not a BRO-XML file: it does not start as XML";
        return true;
    }
    return false;
}

SoundingRead ReadBroXmlFormat(LineReader& reader, const LoadOptions&, const Recognition&) {
    SoundingRead read;
    BroReader handler;
    read.fault = ParseXmlFile(reader, handler);
    // finish relies on a complete parse, with all lists closed and in step, so after a fault it is
    // not called and the parser's reason is returned as it is.
    if (read.fault.empty()) {
        handler.finish(read);
    }
    return read;
}

}  // namespace strativa
