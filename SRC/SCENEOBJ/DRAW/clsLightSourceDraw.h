// The GL part of a light: its fixed-function light slot (position with the soft-shadow offset,
// fade, spot cone and colours) by the slot rules of the passes, and its gizmo.
#pragma once

class FBO_cls;
class GLCanvas_cls;
class LightSource_cls;

class LightSourceDraw_cls {
public:
    // Sets the light up in the slot the counter names (a GL light enumerant) when the rules of
    // the pass allow, and draws the gizmo unless the light is drawn in the X-ray pass.
    static void GLDraw(LightSource_cls& light, bool show, int& counter, int sample, int state);
    static void GLDrawXray(LightSource_cls& light, bool show, int state) { GLDrawMain(light, show, state); }
    // Sets up the slot of the counter for the sample and advances the counter.
    static void SetGLLight(LightSource_cls& light, int& counter, int sample);
    static void GLSetAttenuation(LightSource_cls& light, int& counter);
    static void GLSetSpotEffect(LightSource_cls& light, int& counter);
    static void GLDrawMain(LightSource_cls& light, bool show, int state);
    // Begins the shadow-map target of map with the light's projection (orthographic for a
    // parallel light) and cube setting; null when the target cannot be drawn into.
    static FBO_cls* BeginShadowMap(LightSource_cls& light, GLCanvas_cls* canvas, int map);
    // Slots the context offers; 8 before GL information was read.
    static int GetMaxLights();
};
