#pragma once
// The interface half of the template builder: Node::rect, Node::fullScreen
// and Node::anchoredPosition (declared on engine::Node) place interface
// entities; include this header to use them with the canvas types.
#include "engine/scene/Templates.h"
#include "engine/ui/RectTransform.h"
