#ifndef BENCH_COMMON_CLOCKSCENE_H
#define BENCH_COMMON_CLOCKSCENE_H

class SoOrthographicCamera;
class SoScale;
class SoSeparator;

// The clock program's scene, built as the program builds it from its default
// file. The program keeps this in its main function, so both sides of the
// benchmarks share this copy.
struct ClockScene {
    SoSeparator* root;
    SoOrthographicCamera* camera;
    SoScale* scale;
};

// Reads "zantic.iv" through Inventor's search directories, winds its hands
// with setupClock and puts it under the root with a light, a camera and a
// scale. Ends the process with a message when the file cannot be used.
ClockScene buildClockScene();

// The camera and scale settings that the clock makes once its window exists.
void setClockView(const ClockScene& scene);

#endif
