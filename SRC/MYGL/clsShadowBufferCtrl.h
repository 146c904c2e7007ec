// Per-light accumulation: with shadows on, a frame is drawn once per step (step 0 the lights
// without shadows, step k the k-th shadow-casting light) and every step's image is added into
// a square accumulation target through the exposure program (gamma 2.2), whose sum is finally
// drawn back into the frame's target (gamma 0.4545).
#pragma once

class FBO_cls;

class ShadowBufferCtrl_cls {
public:
    ShadowBufferCtrl_cls();
    ~ShadowBufferCtrl_cls();
    ShadowBufferCtrl_cls(const ShadowBufferCtrl_cls&) = delete;
    ShadowBufferCtrl_cls& operator=(const ShadowBufferCtrl_cls&) = delete;

    // Step range of a frame for lightNum valid lights (a scene without lights counts 1) of
    // which shadowLightNum cast shadows: first step, and the end (exclusive).
    int GetShadowBufferSampleIni(bool useVolume, bool useMap, int lightNum, int shadowLightNum);
    int GetShadowBufferSampleNum(bool useVolume, bool useMap, int lightNum, int shadowLightNum);
    // The same for the lights of the scene.
    int GetShadowBufferSampleIni(bool useVolume, bool useMap);
    int GetShadowBufferSampleNum(bool useVolume, bool useMap);
    void SetShadowBufferStep(int step, int first);
    bool IsFirstStep() const { return mCurrentStep == mFirstStep; }
    // Makes the accumulation target square, as wide as the frame (twice with twice), at the
    // frame's colour depth; false when it cannot be drawn into.
    bool PrepareBuffer(FBO_cls* frame, bool twice);
    // Adds the frame's image to the sum unless an abort is requested.
    void ShadowLoopEnd(FBO_cls* frame);
    // Draws the sum back into the frame unless an abort is requested; ends the loop either way.
    void FinishSBLoop(FBO_cls* frame);
    void DrawOnBuffer(FBO_cls* frame);
    void DrawFromBuffer(FBO_cls* frame);
    void ClearFBOBuffer();

    bool mbSwitchOn = false;  // a frame is being rendered in shadow-buffer steps
    int mFirstStep = 0;
    int mCurrentStep = 0;
    FBO_cls* mpCFBOBuffer = nullptr;
};
