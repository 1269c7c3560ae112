// XML property-list writer.
#include "Plist.h"

#include <cmath>
#include <cstdio>

namespace gen {

// A property list is built up in one string: the constructor writes the header, each call appends
// a line indented by the current depth, and finish returns the text with the closing tag. The
// caller must pair begin and end calls and write a key before each value in a dictionary.
static std::string escape(const std::string& s)
{
    std::string o;
    for (char c : s) {
        if (c == '&') o += "&amp;";
        else if (c == '<') o += "&lt;";
        else if (c == '>') o += "&gt;";
        else o += c;
    }
    return o;
}

PlistWriter::PlistWriter()
{
    _out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n";
}

void PlistWriter::indent() { _out.append(size_t(_depth), '\t'); }
void PlistWriter::beginDict() { indent(); _out += "<dict>\n"; ++_depth; }
// Depth drops before indenting, so the closing tag lines up with its opening one.
void PlistWriter::endDict() { --_depth; indent(); _out += "</dict>\n"; }
void PlistWriter::beginArray() { indent(); _out += "<array>\n"; ++_depth; }
void PlistWriter::endArray() { --_depth; indent(); _out += "</array>\n"; }
void PlistWriter::key(const std::string& k) { indent(); _out += "<key>" + escape(k) + "</key>\n"; }
void PlistWriter::string(const std::string& s) { indent(); _out += "<string>" + escape(s) + "</string>\n"; }
void PlistWriter::integer(int64_t v) { indent(); _out += "<integer>" + std::to_string(v) + "</integer>\n"; }
void PlistWriter::real(double v) { indent(); _out += "<real>" + number(v) + "</real>\n"; }
void PlistWriter::boolean(bool b) { indent(); _out += b ? "<true/>\n" : "<false/>\n"; }
// The closing tag goes on a copy, leaving _out unchanged.
std::string PlistWriter::finish() { return _out + "</plist>\n"; }

std::string PlistWriter::number(double v)
{
    // Values that would round to zero become plain 0, so -0.0004 gives no minus sign.
    if (std::fabs(v) < 0.0005) v = 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // Once trailing zeros are gone, 3.000 is left as "3." and loses its point here, while 2.500 is
    // already 2.5.
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

std::string PlistWriter::point(double x, double y) { return "{" + number(x) + "," + number(y) + "}"; }

} // namespace gen
