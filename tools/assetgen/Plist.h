// A small writer for Apple XML property lists (the shapes and particle files), with stable formatting so
// the same numbers always give the same bytes.
#pragma once

#include <cstdint>
#include <string>

namespace gen {

class PlistWriter {
public:
    PlistWriter();
    void beginDict();
    void endDict();
    void beginArray();
    void endArray();
    void key(const std::string& k);
    void string(const std::string& s);
    void integer(int64_t v);
    void real(double v);
    void boolean(bool b);
    std::string finish();

    // "{x,y}" with at most three decimals, as the shapes file writes points.
    static std::string point(double x, double y);
    static std::string number(double v);

private:
    void indent();
    std::string _out;
    int _depth = 0;
};

} // namespace gen
