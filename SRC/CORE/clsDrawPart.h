// The GL or widget part of a model object: made by the object's drawing code (a DRAW folder)
// on first use and deleted with the object, so that the model never needs its type.
#pragma once

class DrawPart_cls {
public:
    virtual ~DrawPart_cls() = default;
};
