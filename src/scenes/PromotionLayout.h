#pragma once

namespace hq {

class World;
class Transform;
class GameObject;
class StartGame;

/// The title menu's rotating promotion icon and the promotion popup over the menu.
void buildPromotion(World& w, Transform& root, StartGame& sg);

}  // namespace hq
