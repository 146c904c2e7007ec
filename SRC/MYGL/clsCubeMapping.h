// The six faces of a cube shadow map: the turn of a light's frame toward each face and the cell
// of each face in the 3 x 3 atlas texture that holds them.
#pragma once

class CubeMapping_cls {
public:
    // Multiplies the column-major 4 x 4 matrix in place from the left by the face's rotation;
    // faces outside 0-5 leave it unchanged.
    static void GetModifiedMatrix16(double* matrix, int face);
    // Atlas cell of the face; faces outside 0-5 leave both outputs unchanged.
    static void GetOffset(int face, int& column, int& row);
};
