// Image-composite frames: a frame between two data frames is rendered twice (the earlier and
// the later data frame) and the two images are mixed by the fraction the data drawers stored
// in the clock. Stateless service; GUI thread, shared GL context current.
#pragma once

class FBO_cls;

class ImageComposer_cls {
public:
    // Copies the first rendering (rendered target) into the composite buffer.
    void StoreInBuffer(FBO_cls* composite, FBO_cls* target);
    // Lays the stored first rendering over the second one in the target with weight 1 - a.
    void OverlapBuffer(FBO_cls* target, FBO_cls* composite);
};
