#include "web_link.hpp"

#include "platform/core/game_object.hpp"
#include "platform/services/url_opener.hpp"
#include "platform/ui/button.hpp"

namespace swish::web {

void Link::awake() {
    if (Button* button = gameObject().getComponent<Button>()) {
        Ref<Link> self = ref<Link>();
        button->onClick.addListener([self] {
            if (const Link* link = self.get()) link->click();
        });
    }
}

bool Link::click() const { return UrlOpener::open(url); }

bool OpenURL::OpenUrl(const std::string& address) const { return UrlOpener::open(address); }

} // namespace swish::web
