// Clips by alpha and by stencil: the shader discards fragments whose texture alpha is under 0.5,
// and draw passes those where the stencil equals 1.
const char* kAlphaTest = "void main() { if (texture2D(u_texture, v_uv).a < 0.5) discard; gl_FragColor = v_color; }";
void Clipping::draw() { glStencilFunc(GL_EQUAL, 1, 0xff); }
void Clipping::glow() { glowSprite(); }
