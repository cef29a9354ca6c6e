/*
 * Draws a frame with OpenGL 3.3: the letterbox bars, the 3D scene inside the view, then the UI on
 * top. Both render and renderIfChanged first rebuild the scene list and the UI batch, and the
 * second skips drawing when their fingerprint matches the last frame drawn. GPU copies of meshes
 * and sprites are made on first use and dropped once they go undrawn, meshes at the end of a mesh
 * pass and sprites after a number of frames or at a scene switch. The GL context must be current
 * in every call, the destructor included.
 */
#include "platform/render/gl_renderer.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/render/block_compression.hpp"
#include "platform/render/frame_fingerprint.hpp"
#include "platform/render/mip_chain.hpp"

#include <epoxy/gl.h>
#include <malloc.h>
#include <glm/gtc/type_ptr.hpp>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cmath>
#include <vector>

namespace swish {
namespace {

// Attribute locations 0 to 2 are wired to Vertex in upload, and the uniforms are looked up by name
// in worldProgramsReady, so a change here has to be made there too. A name that is not found gives
// location -1, which GL ignores silently.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

// uLightDirection points the way the light travels, hence the negation, and is not normalised
// here, so it must arrive with unit length. The highlight is added after the surface colour is
// applied and so keeps the light's own colour. uFade scales alpha by u, from clear at u = 0 to the
// full value at u = 1.
const char* const kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform bool uTextured;
uniform bool uLit;
uniform bool uFade;
uniform float uSpecular;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
out vec4 fragColor;
void main() {
    vec4 base = uColor;
    if (uTextured) base *= texture(uTexture, vUv);
    if (uFade) base.a *= clamp(vUv.x, 0.0, 1.0);
    vec3 colour = base.rgb;
    if (uLit) {
        vec3 toEye = normalize(uEye - vWorld);
        vec3 n = normalize(vNormal);
        if (dot(n, toEye) < 0.0) n = -n; // thin sheets light from both sides
        vec3 toLight = -uLightDirection;
        float diffuse = max(dot(n, toLight), 0.0);
        float highlight = pow(max(dot(n, normalize(toLight + toEye)), 0.0), 32.0) * uSpecular;
        colour = colour * (uAmbient + uLightColor * diffuse) + uLightColor * highlight;
    }
    fragColor = vec4(colour, base.a);
}
)";

// A full-screen triangle; the fragment shader turns each pixel into a view ray.
const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The ray runs from the near to the far point of the pixel. Above the horizon the blend reaches
// uTop at up = 0.7, about 44 degrees; below it the horizon colour darkens to 55 percent at up =
// -0.3.
const char* const kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
    vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 ray = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    float up = ray.y;
    vec3 colour = up >= 0.0 ? mix(uHorizon, uTop, pow(smoothstep(0.0, 0.7, up), 0.8))
                            : uHorizon * mix(1.0, 0.55, smoothstep(0.0, 0.3, -up));
    fragColor = vec4(colour, 1.0);
}
)";

// Positions are framebuffer pixels counted from the bottom left: x = 200 in a framebuffer 800 wide
// gives 200 / 800 * 2 - 1 = -0.5.
const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uFramebuffer;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uFramebuffer * 2.0 - 1.0, 0.0, 1.0);
}
)";

// uMode: 0 plain colour, 1 sprite, 2 glyph coverage in the red channel.
const char* const kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uMode;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (uMode == 1) c *= texture(uTexture, vUv);
    else if (uMode == 2) c.a *= texture(uTexture, vUv).r;
    fragColor = c;
}
)";

// Returns a shader the caller must delete, or 0 with the driver's log in `error`.
GLuint compile(GLenum type, const char* source, std::string& error) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("a shader did not compile: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint link(const char* vs, const char* fs, std::string& error) {
    const GLuint v = compile(GL_VERTEX_SHADER, vs, error);
    // The fragment shader is tried only after the vertex shader compiled, so `error` keeps the
    // first failure.
    const GLuint f = v ? compile(GL_FRAGMENT_SHADER, fs, error) : 0;
    if (!v || !f) {
        if (v) glDeleteShader(v); // no program will hold it
        return 0;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Deleting an attached shader only marks it; it goes away together with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("a shader program did not link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// worldProgramsReady fills this by position, so the order of the members must match the order of
// the names there.
struct MeshUniforms {
    GLint model, viewProjection, normalMatrix, color, texture, textured, lit, fade, specular,
        lightDir, lightColor, ambient, eye;
};

Vec3 rgb(Color c) { return {c.r, c.g, c.b}; }

} // namespace

struct GlRenderer::Programs {
    GLuint mesh = 0, sky = 0, ui = 0;
    bool worldTried = false; // mesh and sky are compiled by the first frame that has a camera
    MeshUniforms m{};
    GLint skyInverse = -1, skyTop = -1, skyHorizon = -1;
    GLint uiFramebuffer = -1, uiMode = -1, uiTexture = -1;
};

GlRenderer::GlRenderer() : ui_(sprites_, &fonts_) {}

std::unique_ptr<GlRenderer> GlRenderer::create(std::string& error) {
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    // A failed init destroys the half-built renderer. The destructor copes with that: without
    // programs_ there is nothing to free, and GL ignores a name of 0 in its delete calls.
    if (!r->init(error)) return nullptr;
    return r;
}

bool GlRenderer::init(std::string& error) {
    // The version comes as ten times the major number plus the minor, so 33 is 3.3 and 21 is
    // reported as 2.1.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed, the context offers " +
                std::to_string(epoxy_gl_version() / 10) + "." + std::to_string(epoxy_gl_version() % 10);
        return false;
    }
    s3tcSupported_ = epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc");
    setCompressLargePictures(true);
    programs_ = std::make_unique<Programs>();
    Programs& p = *programs_;
    p.ui = link(kUiVertex, kUiFragment, error);
    if (!p.ui) return false;
    p.uiFramebuffer = glGetUniformLocation(p.ui, "uFramebuffer");
    p.uiMode = glGetUniformLocation(p.ui, "uMode");
    p.uiTexture = glGetUniformLocation(p.ui, "uTexture");

    glGenVertexArrays(1, &skyVao_);
    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glGenBuffers(1, &uiEbo_);
    // While this vertex array is bound it records the index buffer and the attribute pointers with
    // their vertex buffer, so drawUi gets them all back by binding it again.
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiEbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
    // Rows are tightly packed. Under GL's default alignment of 4, a one-byte-a-texel row of 5
    // would be read as 8 bytes and the picture would come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    return true;
}

bool GlRenderer::worldProgramsReady() {
    Programs& p = *programs_;
    if (p.worldTried) return p.mesh && p.sky;
    // Set before linking, so a failure is logged once and later frames simply go without the 3D
    // scene.
    p.worldTried = true;
    std::string error;
    p.mesh = link(kMeshVertex, kMeshFragment, error);
    // The sky is linked only after the mesh program, so a non-zero p.sky means that both are
    // there.
    p.sky = p.mesh ? link(kSkyVertex, kSkyFragment, error) : 0;
    if (!p.sky) {
        Log::error("renderer: {}; the 3D scene is not drawn", error);
        return false;
    }
    const auto u = [&](const char* name) { return glGetUniformLocation(p.mesh, name); };
    p.m = {u("uModel"), u("uViewProjection"), u("uNormalMatrix"), u("uColor"), u("uTexture"),
           u("uTextured"), u("uLit"), u("uFade"), u("uSpecular"), u("uLightDirection"), u("uLightColor"),
           u("uAmbient"), u("uEye")};
    p.skyInverse = glGetUniformLocation(p.sky, "uInverseViewProjection");
    p.skyTop = glGetUniformLocation(p.sky, "uTop");
    p.skyHorizon = glGetUniformLocation(p.sky, "uHorizon");
    return true;
}

GlRenderer::~GlRenderer() {
    if (!programs_) return;
    for (auto& [mesh, g] : meshes_) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ebo);
    }
    for (auto& [key, tex] : textures_) glDeleteTextures(1, &tex.id);
    glDeleteVertexArrays(1, &skyVao_);
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteBuffers(1, &uiVbo_);
    glDeleteBuffers(1, &uiEbo_);
    // The mesh and sky programs are still 0 if no frame had a camera, and GL ignores deleting
    // program 0.
    glDeleteProgram(programs_->mesh);
    glDeleteProgram(programs_->sky);
    glDeleteProgram(programs_->ui);
}

void GlRenderer::render(Engine& engine) {
    buildLists(engine);
    drawLists();
    drawnValid_ = false; // a frame drawn without its fingerprint: the next one is drawn anew
}

// Returns true when it has drawn, false when the last frame still stands. The lists are built
// either way, as the fingerprint is taken from them. A skipped frame does not advance frames_, so
// the age of a sprite texture is counted in drawn frames.
bool GlRenderer::renderIfChanged(Engine& engine) {
    buildLists(engine);
    const std::uint64_t fingerprint = frameFingerprint(framebuffer_, scene_, ui_);
    if (drawnValid_ && fingerprint == drawnFingerprint_) return false;
    drawLists();
    drawnFingerprint_ = fingerprint;
    drawnValid_ = true;
    return true;
}

void GlRenderer::buildLists(Engine& engine) {
    if (engine.sceneSwitches() != sceneSwitchesSeen_) {
        // The last scene's pictures go before the new scene's are loaded, not alongside them;
        // the few both scenes show are made again.
        sceneSwitchesSeen_ = engine.sceneSwitches();
        // Zero frames matches every sprite texture, even one drawn in the last frame. It comes
        // before the lists are built, so this frame's UI commands are made after the sprites are
        // forgotten.
        releaseSpritesUnusedFor(0);
    }
    const Rect& v = layout_.view;
    // The aspect ratio is that of the letterboxed view, not of the whole framebuffer.
    scene_.build(engine, v.width / v.height);
    ui_.build(engine, layout_);
}

void GlRenderer::drawLists() {
    const Rect& v = layout_.view;
    glViewport(0, 0, GLsizei(framebuffer_.x), GLsizei(framebuffer_.y));
    // glClear obeys the scissor but not the viewport, so the scissor must be off for the bars to
    // be cleared and on again to keep the second clear inside the view.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1); // the letterbox bars
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(GLint(v.x), GLint(v.y), GLsizei(v.width), GLsizei(v.height));
    glViewport(GLint(v.x), GLint(v.y), GLsizei(v.width), GLsizei(v.height));
    const Color clear = scene_.hasCamera ? scene_.clearColor : Color::fromBytes(24, 28, 40);
    glClearColor(clear.r, clear.g, clear.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (scene_.hasCamera && worldProgramsReady()) {
        if (scene_.gradientSky) drawSky();
        drawMeshes();
    }
    // UI vertices are in framebuffer pixels, so the viewport covers the whole framebuffer again.
    // The scissor stays on the view, which is the state drawUi starts from.
    glViewport(0, 0, GLsizei(framebuffer_.x), GLsizei(framebuffer_.y));
    drawUi();
    glDisable(GL_SCISSOR_TEST);
    // The sweep runs once in 60 drawn frames, so a texture can outlive the limit by up to 59
    // frames.
    if (++frames_ % 60 == 0) releaseSpritesUnusedFor(kFramesBeforeRelease);
}

void GlRenderer::drawSky() {
    const Programs& p = *programs_;
    // With the depth test off nothing is written to the depth buffer either, so every mesh is
    // drawn over the sky.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(p.sky);
    // The sky turns with the camera but never moves with it.
    Mat4 rotationOnly = scene_.view;
    // GLM stores columns, so the fourth one holds the view's translation.
    rotationOnly[3] = Vec4(0, 0, 0, 1);
    const Mat4 inv = glm::inverse(scene_.projection * rotationOnly);
    glUniformMatrix4fv(p.skyInverse, 1, GL_FALSE, glm::value_ptr(inv));
    const Vec3 top = rgb(scene_.skyTop), horizon = rgb(scene_.skyHorizon);
    glUniform3fv(p.skyTop, 1, glm::value_ptr(top));
    glUniform3fv(p.skyHorizon, 1, glm::value_ptr(horizon));
    // The vertex shader makes the triangle from gl_VertexID alone, but the core profile still
    // wants a vertex array bound for any draw.
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlRenderer::drawMeshes() {
    const Programs& p = *programs_;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE); // the left-to-right-handed mirror flips windings; depth sorts it out
    glDisable(GL_BLEND);
    glUseProgram(p.mesh);
    const Mat4 vp = scene_.projection * scene_.view;
    glUniformMatrix4fv(p.m.viewProjection, 1, GL_FALSE, glm::value_ptr(vp));
    const Vec3 light = scene_.lightDirection, lightColor = rgb(scene_.lightColor),
               ambient = rgb(scene_.ambient);
    glUniform3fv(p.m.lightDir, 1, glm::value_ptr(light));
    glUniform3fv(p.m.lightColor, 1, glm::value_ptr(lightColor));
    glUniform3fv(p.m.ambient, 1, glm::value_ptr(ambient));
    glUniform3fv(p.m.eye, 1, glm::value_ptr(scene_.eye));
    glUniform1i(p.m.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    // upload sets the flag again for each mesh drawn below, and whatever is still false after the
    // three passes loses its GPU copy.
    for (auto& [mesh, g] : meshes_) g.used = false;
    for (const auto& item : scene_.opaque) drawItem(item);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5
    // = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent items are hidden by the opaque ones but not by each other, so the order of the
    // list decides how they blend.
    glDepthMask(GL_FALSE);
    for (const auto& item : scene_.transparent) drawItem(item);
    // glClear obeys the depth mask too; left off, it would keep the next frame's depth buffer from
    // being cleared.
    glDepthMask(GL_TRUE);
    // Overlay items ignore depth and cover whatever was drawn before them, in list order and still
    // blended.
    glDisable(GL_DEPTH_TEST);
    for (const auto& item : scene_.overlay) drawItem(item);
    // Meshes not drawn this frame may be gone (a ball destroyed): drop their GPU copies.
    std::erase_if(meshes_, [](auto& entry) {
        if (entry.second.used) return false;
        glDeleteVertexArrays(1, &entry.second.vao);
        glDeleteBuffers(1, &entry.second.vbo);
        glDeleteBuffers(1, &entry.second.ebo);
        return true;
    });
}

void GlRenderer::drawItem(const SceneDrawList::Item& item) {
    const Programs& p = *programs_;
    const Material& mat = *item.material;
    GpuMesh& g = upload(*item.mesh);
    glUniformMatrix4fv(p.m.model, 1, GL_FALSE, glm::value_ptr(item.model));
    // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2
    // halves a normal's x part. The fragment shader restores the length.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
    glUniformMatrix3fv(p.m.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
    glUniform4f(p.m.color, mat.color.r, mat.color.g, mat.color.b, mat.color.a);
    const SpriteImage* tex = sprites_.find(mat.texture);
    // Without a sprite for the texture name the item is drawn in its plain material colour.
    glUniform1i(p.m.textured, tex ? 1 : 0);
    if (tex) glBindTexture(GL_TEXTURE_2D, textureFor(tex));
    glUniform1i(p.m.lit, mat.lit ? 1 : 0);
    glUniform1i(p.m.fade, mat.fadeAlongU ? 1 : 0);
    glUniform1f(p.m.specular, mat.specular);
    glBindVertexArray(g.vao);
    glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
}

// Returns the GPU copy of a mesh, making it on first use and refilling it when the mesh's version
// has moved on. It also marks the copy as used, which keeps it through the clean-up at the end of
// drawMeshes.
GlRenderer::GpuMesh& GlRenderer::upload(const Mesh& mesh) {
    GpuMesh& g = meshes_[&mesh];
    g.used = true;
    if (g.vao && g.version == mesh.version) return g;
    // A vao of 0 marks an entry without GL objects yet. They are made once; later versions only
    // replace the buffer contents.
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, uv)));
    }
    // A mesh seen changing again is streamed; one that never changes stays put.
    const GLenum usage = g.version ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    // Binding the vertex array also selects its index buffer. The GL_ARRAY_BUFFER binding is not
    // part of it and has to be set by hand.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(Vertex)),
                 mesh.vertices.data(), usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), usage);
    g.version = mesh.version;
    g.indexCount = int(mesh.indices.size());
    return g;
}

// The texture is left bound only when it has just been made; a cached one is merely returned, so
// callers bind the result themselves. Each call stamps the entry with the current frame, which
// holds off its release.
unsigned GlRenderer::textureFor(const SpriteImage* sprite) {
    auto [it, fresh] = textures_.try_emplace(sprite, Texture{0, frames_, sprite});
    it->second.lastDrawn = frames_;
    if (!fresh) return it->second.id;
    glGenTextures(1, &it->second.id);
    glBindTexture(GL_TEXTURE_2D, it->second.id);
    // Has to come before the pixels are released below, as it may read them.
    uploadWithMipmaps(*sprite);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    // The GPU has its copy now; if the texture is ever released, the file is read again.
    sprites_.releasePixels(sprite);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return it->second.id;
}

void GlRenderer::releaseSpritesUnusedFor(std::uint64_t frames) {
    bool released = false;
    for (auto it = textures_.begin(); it != textures_.end();) {
        const Texture& t = it->second;
        // Glyph atlases share this map but are entered without a sprite, so they are passed over
        // and kept until the renderer goes.
        if (t.sprite && frames_ - t.lastDrawn >= frames) {
            glDeleteTextures(1, &t.id);
            // `t` refers into the map entry, so the entry is erased only after its id and sprite
            // have been used.
            sprites_.forget(t.sprite);
            it = textures_.erase(it);
            released = true;
        } else {
            ++it;
        }
    }
#ifdef __GLIBC__
    // A software GL driver keeps textures on the heap; without this their pages stay with the
    // process after they are freed, wherever they sat.
    if (released) malloc_trim(0);
#endif
}

// Fills the texture now bound to GL_TEXTURE_2D from the first source that applies: blocks that
// came with the sprite, blocks made here from a large picture, or plain RGBA8 levels. The pixels
// are read only in the last two cases.
void GlRenderer::uploadWithMipmaps(const SpriteImage& sprite) {
    if (sprite.blocks) {
        uploadBlocks(*sprite.blocks);
        return;
    }
    if (compressLargePictures_ && worthBlockCompressing(sprite.width, sprite.height)) {
        uploadBlocks(compressWithMips(sprite.rgba.get(), sprite.width, sprite.height));
        return;
    }
    forEachMipLevel(sprite.rgba.get(), sprite.width, sprite.height,
                    [](int level, int w, int h, const std::uint8_t* rgba) {
                        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, w, h, 0, GL_RGBA,
                                     GL_UNSIGNED_BYTE, rgba);
                    });
}

void GlRenderer::uploadBlocks(const BlockMipChain& chain) {
    const GLenum format = chain.format == BlockFormat::Bc1 ? GL_COMPRESSED_RGB_S3TC_DXT1_EXT
                                                           : GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
    // A level's place in the vector is its GL mip level, so the full-size one must come first. GL
    // rejects a level whose byte count does not match its format and size.
    for (std::size_t i = 0; i < chain.levels.size(); ++i) {
        const auto& level = chain.levels[i];
        glCompressedTexImage2D(GL_TEXTURE_2D, GLint(i), format, level.width, level.height, 0,
                               GLsizei(level.blocks.size()), level.blocks.data());
    }
}

unsigned GlRenderer::textureFor(GlyphAtlas& atlas) {
    auto [it, fresh] = textures_.try_emplace(&atlas, Texture{});
    if (fresh) {
        glGenTextures(1, &it->second.id);
        glBindTexture(GL_TEXTURE_2D, it->second.id);
        // The atlas has a single level, and GL's default minifying filter expects mip levels,
        // without which the texture would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // A new texture has no storage yet, so the upload below is forced even if the atlas has
        // not changed.
        atlas.dirty = true;
    }
    glBindTexture(GL_TEXTURE_2D, it->second.id);
    if (atlas.dirty) {
        // The whole atlas is sent again with its current size, so this also holds when the atlas
        // has grown.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width(), atlas.height(), 0, GL_RED,
                     GL_UNSIGNED_BYTE, atlas.coverage().data());
        atlas.dirty = false;
    }
    return it->second.id;
}

void GlRenderer::drawUi() {
    if (ui_.commands().empty()) return;
    const Programs& p = *programs_;
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(p.ui);
    glUniform2f(p.uiFramebuffer, framebuffer_.x, framebuffer_.y);
    glUniform1i(p.uiTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    // This also brings back uiEbo_ as the index buffer, which the uploads below write to.
    glBindVertexArray(uiVao_);
    // Buffers grow to the largest frame seen and are then only overwritten.
    const std::size_t vbytes = ui_.vertices().size() * sizeof(UiVertex);
    const std::size_t ibytes = ui_.indices().size() * sizeof(std::uint32_t);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    if (vbytes > uiVboCapacity_) {
        // Reserving double keeps a slowly growing UI from reallocating each frame: a need of 10000
        // bytes reserves 20000. The new storage has undefined contents until the upload that
        // follows.
        uiVboCapacity_ = vbytes * 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(uiVboCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vbytes), ui_.vertices().data());
    if (ibytes > uiEboCapacity_) {
        uiEboCapacity_ = ibytes * 2;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(uiEboCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(ibytes), ui_.indices().data());
    // Starts as the rectangle drawLists left set, so GL is called only when a command's clip
    // differs from the one before it.
    Rect scissor = layout_.view;
    for (const UiDrawCommand& cmd : ui_.commands()) {
        if (!(cmd.clip == scissor)) {
            scissor = cmd.clip;
            // The clip is rounded outwards so that partly covered pixels are kept: 10.4 to 20.2
            // becomes 10 to 21, a width of 11.
            const GLint x0 = GLint(std::floor(scissor.x)), y0 = GLint(std::floor(scissor.y));
            const GLint x1 = GLint(std::ceil(scissor.x + scissor.width));
            const GLint y1 = GLint(std::ceil(scissor.y + scissor.height));
            glScissor(x0, y0, x1 - x0, y1 - y0);
        }
        // The mode numbers are those kUiFragment tests for. A command with neither sprite nor font
        // stays at 0 and samples no texture.
        int mode = 0;
        if (cmd.texture.sprite) {
            mode = 1;
            glBindTexture(GL_TEXTURE_2D, textureFor(cmd.texture.sprite));
        } else if (cmd.texture.font) {
            mode = 2;
            glBindTexture(GL_TEXTURE_2D, textureFor(*cmd.texture.font));
        }
        glUniform1i(p.uiMode, mode);
        // firstIndex counts indices while GL wants a byte offset into the index buffer, so index 6
        // becomes 24.
        glDrawElements(GL_TRIANGLES, GLsizei(cmd.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(std::uintptr_t(cmd.firstIndex) * sizeof(std::uint32_t)));
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

void GlRenderer::finish() { glFinish(); }

// Writes the view, without the letterbox bars, as a PNG. It reads back what the framebuffer holds
// at the time, so a frame has to be drawn first.
bool GlRenderer::screenshot(const std::filesystem::path& file, std::string& error) {
    const Rect& v = layout_.view;
    const int w = int(v.width), h = int(v.height);
    std::vector<std::uint8_t> pixels(std::size_t(w) * std::size_t(h) * 4);
    glFinish();
    glReadPixels(GLint(v.x), GLint(v.y), w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom-up, PNG rows top-down; the picture is opaque whatever the alpha held.
    std::vector<std::uint8_t> flipped(pixels.size());
    const std::size_t stride = std::size_t(w) * 4;
    for (int y = 0; y < h; ++y)
        std::copy_n(&pixels[std::size_t(h - 1 - y) * stride], stride, &flipped[std::size_t(y) * stride]);
    for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    if (file.has_parent_path()) {
        std::error_code ec;
        // A failure here is not reported by itself; the write below then fails and sets the error.
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    if (!stbi_write_png(file.string().c_str(), w, h, 4, flipped.data(), int(stride))) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

} // namespace swish
