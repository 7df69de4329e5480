#pragma once
// Draws a clip tree with QPainter: the painter's transform maps stage twips to
// its device; masks clip the depths they cover.
#include "platform/movie/Clip.h"

class QPainter;

namespace kp::movie {

class Player;

// Draws the stage (background and the root clip) into `painter`, whose transform maps stage pixels.
void drawStage(QPainter& painter, Player& player);

} // namespace kp::movie
