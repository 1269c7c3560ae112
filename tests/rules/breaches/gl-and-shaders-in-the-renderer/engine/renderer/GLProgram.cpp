// Holds a fragment shader that outputs the interpolated vertex colour unchanged, and makes
// _program current for the draws that follow.
const char* kFragment = "void main() { gl_FragColor = v_color; }";
void GLProgram::use() { glUseProgram(_program); }
