// The two vertex indices of one line of an index buffer.
#pragma once

class LineIndex_cls {
public:
    void SetLine(unsigned int* lines, int i, int a, int b)
    {
        lines[2 * i] = (unsigned int)a;
        lines[2 * i + 1] = (unsigned int)b;
    }
};
