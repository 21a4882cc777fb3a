#pragma once
// The window's menu bar: File, View, Windows and Help.
namespace vorlan {

class Vorlan;

void buildMainMenu(Vorlan& window);

}  // namespace vorlan
