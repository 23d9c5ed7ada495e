/*
 * Builds 4x4 matrices for row vectors, so translation sits in the fourth row and in a product the
 * left factor acts first. The scaling, translation and rotation builders start from the identity
 * and overwrite only the elements they need; every function returns its output pointer, so calls
 * can be nested.
 */
#include <cmath>

#include "platform/d3d/D3DX8.h"

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out) {
  *out = D3DXMATRIX{};
  for (int i = 0; i < 4; ++i) out->m[i][i] = 1.0f;
  return out;
}

D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float sx, float sy, float sz) {
  D3DXMatrixIdentity(out);
  out->m[0][0] = sx;
  out->m[1][1] = sy;
  out->m[2][2] = sz;
  return out;
}

D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z) {
  D3DXMatrixIdentity(out);
  out->m[3][0] = x;
  out->m[3][1] = y;
  out->m[3][2] = z;
  return out;
}

namespace {

// A rotation in the plane of axes a and b (row vectors, as Direct3D multiplies them).
D3DXMATRIX* Rotation(D3DXMATRIX* out, float angle, int a, int b) {
  D3DXMatrixIdentity(out);
  const float c = std::cos(angle), s = std::sin(angle);
  out->m[a][a] = c;
  out->m[a][b] = s;
  out->m[b][a] = -s;
  out->m[b][b] = c;
  return out;
}

}  // namespace

D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* out, float angle) { return Rotation(out, angle, 1, 2); }
// Axis 2 comes before axis 0 to keep the cyclic order x, y, z: m[2][0] gets +sin and m[0][2] gets
// -sin. Swapping the two would reverse the turn.
D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* out, float angle) { return Rotation(out, angle, 2, 0); }
D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle) { return Rotation(out, angle, 0, 1); }

D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b) {
  // Summed in a zeroed local, so `out` may be the same matrix as `a` or `b`.
  D3DXMATRIX result{};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      for (int k = 0; k < 4; ++k) result.m[r][c] += a->m[r][k] * b->m[k][c];
  *out = result;
  return out;
}
