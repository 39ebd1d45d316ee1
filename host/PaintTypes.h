// PaintTypes: the enumerations of the painting interface, with fixed values.
#pragma once

enum enPenStyle { PenStyleNone = 0, PenStyleSolid = 1, PenStyleDash = 2, PenStyleDot = 3 };

enum enPenCapStyle { CapFlat = 0, CapSquare = 1, CapRound = 2 };

enum enPenJoinStyle { JoinMiter = 0, JoinBevel = 1, JoinRound = 2 };

enum enPenType { PenTypeNone = 0, PenTypeSolid = 1 };

enum enBrushType { BrushTypeNone = 0, BrushTypeSolid = 1 };

// ClipReplace drops the previous clip; ClipIntersect keeps only the common part.
enum enClipOperation { ClipReplace = 0, ClipIntersect = 1 };

// Render hints for Painter::setRenderHint.
enum enRenderHint { RenderHintAntialiasing = 0, RenderHintTextAntialiasing = 1 };
