#ifndef APPS_SCENE_VIEWER_PICTUREFRAMEBUFFER_H
#define APPS_SCENE_VIEWER_PICTUREFRAMEBUFFER_H

#include <GL/gl.h>

// The largest picture and the most samples of a pixel that the current
// context's driver draws: GL_MAX_RENDERBUFFER_SIZE and GL_MAX_VIEWPORT_DIMS
// for the sides, GL_MAX_SAMPLES.
struct PictureLimits {
    int width = 0;
    int height = 0;
    int samples = 0;

    static PictureLimits ofCurrentContext();
};

// The framebuffer objects that a picture is drawn into, in a context without
// a window: colour, depth (24 bits) and stencil (8 bits) as the window has
// them. With samples, the picture is drawn multisampled (antialiased) and
// resolved with glBlitFramebuffer into a framebuffer of one sample a pixel,
// which is read; with none it is drawn and read in one. Made, used and
// deleted with the same context current.
class PictureFramebuffer {
public:
    // made() says whether it could be.
    PictureFramebuffer(int width, int height, int samples);
    ~PictureFramebuffer();

    PictureFramebuffer(const PictureFramebuffer&) = delete;
    PictureFramebuffer& operator=(const PictureFramebuffer&) = delete;

    // Its formats are ones that every driver must draw into, so one that
    // is not complete is one the driver had no memory for (Mesa then says
    // GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT rather than GL_OUT_OF_MEMORY).
    bool made() const { return made_; }
    // Draws and reads go to the framebuffer drawn into.
    void bindForDrawing() const;
    // After a frame: reads (glReadPixels) go to the picture, resolved.
    void bindForReading() const;

private:
    GLuint drawn = 0;
    GLuint resolved = 0;
    GLuint renderbuffers[3] = {0, 0, 0};
    int width;
    int height;
    int samples;
    bool made_ = false;
};

#endif
