/*
 * Folds what a frame is drawn from into one 64-bit number. frameFingerprint feeds a Digest field
 * by field in a fixed order, the scene first and then the UI, and the digest mixes the bytes in
 * eight at a time. A new field that affects drawing has to be fed in here too, or a change in it
 * would go unnoticed and the old frame would stay up.
 */
#include "platform/render/frame_fingerprint.hpp"

#include "platform/render/scene_draw_list.hpp"
#include "platform/render/ui_batch.hpp"

#include <cstring>
#include <string>
#include <vector>

namespace swish {
namespace {

// Word-at-a-time mixing: cheap enough to run over the UI's vertices every frame.
class Digest {
public:
    void bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (; n >= 8; n -= 8, p += 8) {
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            word(w);
        }
        // Up to seven leftover bytes are padded with zeros and their count goes into the top byte,
        // so a single zero byte still differs from no byte at all.
        std::uint64_t tail = 0;
        std::memcpy(&tail, p, n);
        word(tail ^ (std::uint64_t(n) << 56));
    }
    template <typename T>
    void value(const T& v) {
        // Hashes the raw bytes, so T must have no padding, which may differ between equal values.
        bytes(&v, sizeof v);
    }
    template <typename T>
    void all(const std::vector<T>& v) {
        // The length goes first, so moving an element from one array to the next changes the
        // digest.
        value(v.size());
        if (!v.empty()) bytes(v.data(), v.size() * sizeof(T));
    }
    void text(const std::string& s) {
        value(s.size());
        bytes(s.data(), s.size());
    }
    std::uint64_t result() const { return h_; }

private:
    void word(std::uint64_t w) {
        h_ ^= w + 0x9e3779b97f4a7c15ull + (h_ << 6) + (h_ >> 2);
        h_ *= 0xff51afd7ed558ccdull;
        h_ ^= h_ >> 33;
    }
    std::uint64_t h_ = 0xcbf29ce484222325ull;
};

void item(Digest& d, const SceneDrawList::Item& it) {
    d.value(it.mesh);
    // The address alone would miss a mesh whose vertices were edited in place; its version shows
    // that.
    d.value(it.mesh->version);
    d.value(it.model);
    const Material& m = *it.material;
    d.value(m.color);
    d.text(m.texture);
    d.value(m.lit);
    d.value(m.specular);
    d.value(m.fadeAlongU);
    d.value(m.overlay);
}

} // namespace

std::uint64_t frameFingerprint(Vec2 framebuffer, const SceneDrawList& scene, const UiBatch& ui) {
    Digest d;
    d.value(framebuffer);
    d.value(scene.hasCamera);
    // Without a camera the renderer uses a fixed clear colour and draws no items, so the rest of
    // the scene is left out.
    if (scene.hasCamera) {
        d.value(scene.eye);
        d.value(scene.view);
        d.value(scene.projection);
        d.value(scene.clearColor);
        d.value(scene.gradientSky);
        d.value(scene.skyTop);
        d.value(scene.skyHorizon);
        d.value(scene.lightDirection);
        d.value(scene.lightColor);
        d.value(scene.ambient);
        for (const auto* list : {&scene.opaque, &scene.transparent, &scene.overlay}) {
            d.value(list->size());
            for (const SceneDrawList::Item& it : *list) item(d, it);
        }
    }
    d.all(ui.vertices());
    d.all(ui.indices());
    d.value(ui.commands().size());
    for (const UiDrawCommand& c : ui.commands()) {
        d.value(c.texture.sprite);
        d.value(c.texture.font);
        d.value(c.clip);
        d.value(c.firstIndex);
        d.value(c.indexCount);
    }
    return d.result();
}

} // namespace swish
