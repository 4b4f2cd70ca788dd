/*
 * Builds a scene around one layer that stacks two pictures centred in the window, the background
 * added first so that the foreground covers it.
 */
#include "screens/MainMenu.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"

using namespace ink;

Scene* MainMenu::scene() {
    Scene* scene = Scene::create();
    if (MainMenu* layer = create()) scene->addChild(layer);
    return scene;
}

MainMenu* MainMenu::create() { return createAutoreleased<MainMenu>(); }

bool MainMenu::init() {
    if (!Layer::init()) return false;
    const Size win = Director::shared().getWinSize();
    for (const char* picture : {"images/main/bg.jpg", "images/main/fg.png"}) {
        Sprite* sprite = Sprite::create(picture);
        // A picture that cannot be loaded is left out and the menu still opens.
        if (!sprite) continue;
        sprite->setPosition(win.width / 2, win.height / 2);
        addChild(sprite);
    }
    return true;
}
