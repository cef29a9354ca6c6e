#include "menu/review_prompt.hpp"

#include "menu/popup.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/back_key.hpp"
#include "platform/services/settings.hpp"
#include "platform/services/url_opener.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/ui_builders.hpp"
#include "services/online_controller.hpp"

#include <string>

namespace swish {
namespace {

void closePrompt(GameObject& prompt) { GameObject::destroy(prompt); }

GameObject& canvasForPrompt() {
    // The scene's own canvas comes first; a ReviewCanvas made by an earlier call is reused, so
    // repeated prompts do not pile up canvases.
    if (GameObject* canvas = GameObject::find("Canvas")) return *canvas;
    if (GameObject* own = GameObject::find("ReviewCanvas")) return *own;
    return ui::makeCanvas("ReviewCanvas", {.sortingOrder = 90});
}

void makeAnswer(GameObject& body, const char* name, const char* label, float x, bool main,
                void (ReviewPrompt::*answer)(), Ref<ReviewPrompt> prompt) {
    ui::ButtonOptions options;
    options.layout = ui::Layout::at({x, -170}, {360, 130});
    options.sprite = main ? "button_orange" : "button_dark";
    options.textColor = Color::white();
    options.fontSize = 50;
    ui::makeButton(body, name, label, options).getComponent<Button>()->onClick.addListener(
        [prompt, answer] {
            if (ReviewPrompt* p = prompt.get()) (p->*answer)();
        });
}

} // namespace

std::string ReviewPrompt::reviewUrl() { return Settings::getString("links.review", kDefaultUrl); }

void ReviewPrompt::rate() {
    // Set before the browser opens, so the flag is already up when the app loses focus.
    OnlineController::mayUnfocus = true;
    UrlOpener::open(reviewUrl());
    closePrompt(gameObject());
}

void ReviewPrompt::later() { closePrompt(gameObject()); }

void showReviewPrompt() {
    GameObject& canvas = canvasForPrompt();
    if (canvas.findChild(ReviewPrompt::kName)) return;
    BuildScope scope;
    GameObject& root = makePopup(canvas, ReviewPrompt::kName,
                                 {.title = "HAVING FUN?", .panelSize = {880, 600},
                                  .closeButton = false});
    auto& prompt = root.addComponent<ReviewPrompt>();
    GameObject& body = *root.findChild(popup_names::body);
    ui::makeImage(body, "Accent", "", ui::Layout::at({0, 150}, {640, 8}),
                  Color::fromBytes(242, 140, 40));
    for (int i = 0; i < 5; ++i)
        ui::makeImage(body, "Star" + std::to_string(i), "tab_battlepass",
                      ui::Layout::at({(i - 2) * 96.0f, 80}, {76, 76}),
                      Color::fromBytes(255, 201, 60));
    ui::makeText(body, "Message", "A short review helps other players find us.", 44,
                 {.layout = ui::Layout::at({0, -20}, {800, 120})});
    makeAnswer(body, ReviewPrompt::kRateButton, "RATE US", -200, true, &ReviewPrompt::rate,
               prompt.ref<ReviewPrompt>());
    makeAnswer(body, ReviewPrompt::kLaterButton, "LATER", 200, false, &ReviewPrompt::later,
               prompt.ref<ReviewPrompt>());
    backPresses(root, root.findDescendant(ReviewPrompt::kLaterButton));
    if (auto* popup = root.getComponent<Popup>()) popup->showPopup();
}

} // namespace swish
