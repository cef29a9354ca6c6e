/*
 * Turns the loaded scenes into three draw lists plus camera, sky and light settings. build empties
 * the lists, sets the eye, then walks each root through collect, which recurses into children and
 * files each drawable under one list. The eye has to be set before the walk, since cloth and trail
 * strips are rebuilt to face it. Items hold bare pointers to meshes and materials kept by the
 * components, so the lists must be used before those components go away.
 */
#include "platform/render/scene_draw_list.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/cloth.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/trail_renderer.hpp"

#include <glm/geometric.hpp>

#include <algorithm>

namespace swish {
namespace {

const char* const kCameraName = "Main Camera";

} // namespace

void SceneDrawList::build(Engine& engine, float aspect) {
    opaque.clear();
    transparent.clear();
    overlay.clear();
    GameObject* camObj = GameObject::find(kCameraName);
    hasCamera = camObj != nullptr;
    if (!hasCamera) return; // a screen of UI alone
    const Camera defaults;
    const Camera* cam = camObj->getComponent<Camera>();
    // Without a usable Camera component the default projection and sky apply, while the object's
    // transform still places the view.
    if (!cam || !cam->isActiveAndEnabled()) cam = &defaults;
    eye = camObj->transform().position();
    view = Camera::viewMatrix(eye, camObj->transform().rotation());
    projection = cam->projectionMatrix(aspect);
    clearColor = cam->clearColor;
    gradientSky = cam->gradientSky;
    skyTop = cam->skyTop;
    skyHorizon = cam->skyHorizon;

    bool litFound = false;
    for (Scene* scene : engine.loadedScenes())
        for (auto& root : scene->roots()) {
            // The first light found, in scene and root order, wins; with none, the light fields
            // keep their earlier values.
            if (!litFound)
                if (auto* light = root->getComponentInChildren<DirectionalLight>()) {
                    litFound = true;
                    const Vec3 d = light->transform().forward();
                    // Normalising a near-zero vector would give NaN or noise, so the earlier
                    // direction stays.
                    if (glm::length(d) > 1e-6f) lightDirection = glm::normalize(d);
                    lightColor = light->color * light->intensity;
                    ambient = light->ambient;
                }
            collect(*root);
        }
    std::sort(transparent.begin(), transparent.end(),
              [](const Item& a, const Item& b) { return a.distance > b.distance; });
}

void SceneDrawList::collect(GameObject& obj) {
    // Returning here also leaves out the whole subtree under an inactive object.
    if (obj.destroyed() || !obj.activeSelf()) return;
    for (auto& c : obj.components()) {
        if (c->destroyed() || !c->isActiveAndEnabled()) continue;
        Item item;
        if (auto* mr = dynamic_cast<MeshRenderer*>(c.get())) {
            if (!mr->visible || !mr->mesh || mr->mesh->indices.empty()) continue;
            item = {mr->mesh.get(), &mr->material, obj.transform().localToWorld(), 0};
        } else if (auto* cr = dynamic_cast<ClothRenderer*>(c.get())) {
            const Cloth* cloth = obj.getComponent<Cloth>();
            if (!cr->visible || !cloth || cloth->particleCount() == 0) continue;
            // Particles are already in world space.
            Mesh::ribbons(cloth->particles(), cloth->segments(), cr->strandWidth, eye,
                          cr->scratch());
            if (cr->scratch().indices.empty()) continue;
            item = {&cr->scratch(), &cr->material, Mat4(1), 0};
        } else if (auto* tr = dynamic_cast<TrailRenderer*>(c.get())) {
            if (tr->empty()) continue;
            // Points are in world space.
            const Mesh& ribbon = tr->rebuildMesh(eye);
            if (ribbon.indices.empty()) continue;
            item = {&ribbon, &tr->material, Mat4(1), 0};
        } else {
            continue;
        }
        // Overlay is tested first, so a see-through overlay item is never sorted by distance.
        // fadeAlongU counts as see-through even at alpha 1, because the texture's u lowers the
        // alpha when drawn.
        if (item.material->overlay) {
            overlay.push_back(item);
        } else if (item.material->color.a < 1 || item.material->fadeAlongU) {
            item.distance = glm::length(Vec3(item.model[3]) - eye);
            transparent.push_back(item);
        } else {
            opaque.push_back(item);
        }
    }
    for (auto& child : obj.children()) collect(*child);
}

} // namespace swish
