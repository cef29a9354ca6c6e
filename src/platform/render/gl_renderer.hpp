#pragma once
#include "platform/render/glyph_atlas.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/scene_draw_list.hpp"
#include "platform/render/sprite_atlas.hpp"
#include "platform/render/ui_batch.hpp"

#include <map>
#include <memory>

namespace swish {

// The OpenGL 3.3 core renderer. Needs a current context when made and whenever it is used; the
// window owns the context. GPU copies of meshes, sprites and glyph atlases, and the 3D shader
// programs, are made on first use and kept (sprites until they go unused), so a steady frame
// only streams the UI vertices and the moving cloth.
class GlRenderer : public Renderer {
public:
    // Null with a reason when the context lacks what the renderer needs.
    static std::unique_ptr<GlRenderer> create(std::string& error);
    ~GlRenderer() override;

    void render(Engine& engine) override;
    bool renderIfChanged(Engine& engine) override;
    void invalidate() override { drawnValid_ = false; }
    bool screenshot(const std::filesystem::path& file, std::string& error) override;
    bool drawsPixels() const override { return true; }
    void finish() override;

    SpriteAtlas& sprites() { return sprites_; }
    const SceneDrawList& drawList() const { return scene_; }
    const UiBatch& uiBatch() const { return ui_; }
    std::size_t textureCount() const { return textures_.size(); }
    // Large pictures (worthBlockCompressing) are stored block-compressed when the driver can
    // sample S3TC, from their baked blocks or compressed as they are uploaded; off, every
    // picture is kept exact, as RGBA8. Affects pictures uploaded from then on.
    void setCompressLargePictures(bool on) {
        compressLargePictures_ = on && s3tcSupported_;
        sprites_.setBlocksWanted(compressLargePictures_);
    }
    bool compressesLargePictures() const { return compressLargePictures_; }

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        std::uint64_t version = 0;
        int indexCount = 0;
        bool used = false;
    };
    struct Programs;
    GlRenderer();
    bool init(std::string& error);
    // The 3D programs, compiled on the first frame that needs them (a menu never does); false,
    // reported once, when they do not build.
    bool worldProgramsReady();
    void buildLists(Engine& engine);
    void drawLists();
    void drawSky();
    void drawMeshes();
    void drawItem(const SceneDrawList::Item& item);
    void drawUi();
    GpuMesh& upload(const Mesh& mesh);
    unsigned textureFor(const SpriteImage* sprite);
    void uploadWithMipmaps(const SpriteImage& sprite);
    void uploadBlocks(const BlockMipChain& chain);
    unsigned textureFor(GlyphAtlas& atlas);

    std::unique_ptr<Programs> programs_;
    SpriteAtlas sprites_;
    FontLibrary fonts_;
    SceneDrawList scene_;
    UiBatch ui_;
    std::map<const Mesh*, GpuMesh> meshes_;
    // Sprite textures not drawn for this many frames are given back (the menu's pictures during
    // a match, a room card scrolled away) and made again from the file if they come back.
    static constexpr std::uint64_t kFramesBeforeRelease = 120;
    struct Texture {
        unsigned id = 0;
        std::uint64_t lastDrawn = 0;
        const SpriteImage* sprite = nullptr; // null for a glyph atlas, which is always kept
    };
    // Gives back the sprite textures not drawn in the last `frames` frames (0: all of them).
    void releaseSpritesUnusedFor(std::uint64_t frames);
    std::uint64_t sceneSwitchesSeen_ = 0;
    std::uint64_t drawnFingerprint_ = 0; // of the last frame drawn, when drawnValid_
    bool drawnValid_ = false;

    bool s3tcSupported_ = false;
    bool compressLargePictures_ = false;

    std::map<const void*, Texture> textures_;
    std::uint64_t frames_ = 0;
    unsigned skyVao_ = 0;
    unsigned uiVao_ = 0, uiVbo_ = 0, uiEbo_ = 0;
    std::size_t uiVboCapacity_ = 0, uiEboCapacity_ = 0;
};

} // namespace swish
