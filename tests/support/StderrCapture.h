// Everything the program writes to its standard error while a capture lives: the toolkit's
// criticals and warnings, the drawing library's errors and the debug lines of the log target
// the tests install all end there.
#pragma once
#include <unistd.h>

#include <cstdio>
#include <string>

class StderrCapture {
public:
    StderrCapture()
    {
        fflush(stderr);
        mFile = std::tmpfile();
        mSaved = dup(2);
        dup2(fileno(mFile), 2);
    }
    ~StderrCapture() { Stop(); }
    std::string Stop()
    {
        if (mSaved < 0) return mText;
        fflush(stderr);
        dup2(mSaved, 2);
        close(mSaved);
        mSaved = -1;
        std::rewind(mFile);
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, mFile)) > 0;) mText.append(buffer, n);
        std::fclose(mFile);
        return mText;
    }

private:
    FILE* mFile = nullptr;
    int mSaved = -1;
    std::string mText;
};

