#!/usr/bin/env python3
"""Writes the ball part and decoration meshes of this folder (small OBJ files).

Run from anywhere: python3 make-meshes.py. Shapes are written right-handed, faces wound
counter-clockwise seen from outside, as OBJ expects.
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def norm(a):
    l = math.sqrt(dot(a, a)) or 1.0
    return (a[0] / l, a[1] / l, a[2] / l)


class Obj:
    def __init__(self):
        self.v, self.n, self.f = [], [], []

    def vert(self, p, n):
        self.v.append(p)
        self.n.append(norm(n))
        return len(self.v)

    def tri(self, a, b, c):
        # Wind so the face turns the way its vertex normals point.
        pa, pb, pc = self.v[a - 1], self.v[b - 1], self.v[c - 1]
        face = cross(sub(pb, pa), sub(pc, pa))
        want = tuple(self.n[a - 1][i] + self.n[b - 1][i] + self.n[c - 1][i] for i in range(3))
        if dot(face, face) < 1e-14:
            return
        self.f.append((a, b, c) if dot(face, want) >= 0 else (a, c, b))

    def grid(self, nu, nv, fn, wrap_u=True):
        base = []
        for j in range(nv + 1):
            row = []
            for i in range(nu + 1):
                p, n = fn(i / nu, j / nv)
                row.append(self.vert(p, n))
            base.append(row)
        for j in range(nv):
            for i in range(nu):
                a, b, c, d = base[j][i], base[j][i + 1], base[j + 1][i + 1], base[j + 1][i]
                self.tri(a, b, c)
                self.tri(a, c, d)

    def write(self, name):
        with open(os.path.join(HERE, name), "w") as out:
            out.write("# %s, made by make-meshes.py\n" % name)
            for p in self.v:
                out.write("v %.4f %.4f %.4f\n" % p)
            for n in self.n:
                out.write("vn %.3f %.3f %.3f\n" % n)
            for a, b, c in self.f:
                out.write("f %d//%d %d//%d %d//%d\n" % (a, a, b, b, c, c))


def sphere(r, nu=32, nv=20):
    o = Obj()

    def f(u, v):
        t, ph = u * 2 * math.pi, (v - 0.5) * math.pi
        n = (math.cos(ph) * math.cos(t), math.sin(ph), math.cos(ph) * math.sin(t))
        return (n[0] * r, n[1] * r, n[2] * r), n

    o.grid(nu, nv, f)
    return o


def torus(major, minor_h, minor_v, tilt=0.0, nu=48, nv=10):
    o = Obj()
    ct, st = math.cos(tilt), math.sin(tilt)

    def f(u, v):
        a, b = u * 2 * math.pi, v * 2 * math.pi
        rr = major + minor_h * math.cos(b)
        p = (rr * math.cos(a), minor_v * math.sin(b), rr * math.sin(a))
        n = (math.cos(b) * math.cos(a) / minor_h, math.sin(b) / minor_v,
             math.cos(b) * math.sin(a) / minor_h)
        # Tilt about x.
        p = (p[0], p[1] * ct - p[2] * st, p[1] * st + p[2] * ct)
        n = (n[0], n[1] * ct - n[2] * st, n[1] * st + n[2] * ct)
        return p, n

    o.grid(nu, nv, f)
    return o


def horn():
    o = Obj()
    rings, sides = 10, 12

    def centre(t):
        return (0.1 * t * t, 0.32 * t, 0.0)

    def f(u, v):
        t = v
        c = centre(t)
        c2 = centre(min(1.0, t + 0.01))
        c1 = centre(max(0.0, t - 0.01))
        axis = norm(sub(c2, c1))
        side = norm(cross(axis, (0, 0, 1)))
        up = cross(side, axis)
        r = 0.075 * (1.0 - t) + 0.002
        a = u * 2 * math.pi
        n = tuple(side[i] * math.cos(a) + up[i] * math.sin(a) for i in range(3))
        return tuple(c[i] + n[i] * r for i in range(3)), n

    o.grid(sides, rings, f)
    return o


def wing():
    """A feathered wing in the x-y plane, reaching out along +x, a little thick along z."""
    outline = [(0.00, 0.10), (0.14, 0.22), (0.30, 0.30), (0.46, 0.31), (0.58, 0.25),
               (0.52, 0.15), (0.47, 0.18), (0.43, 0.06), (0.36, 0.11), (0.31, -0.01),
               (0.23, 0.05), (0.17, -0.07), (0.10, -0.01), (0.03, -0.07)]
    root = (0.05, 0.05)
    half = 0.012
    o = Obj()
    for side in (1, -1):
        n = (0, 0, side)
        c = o.vert((root[0], root[1], half * side), n)
        ids = [o.vert((x, y, half * side), n) for x, y in outline]
        for i in range(len(ids) - 1):
            o.tri(c, ids[i], ids[i + 1])
        o.tri(c, ids[-1], ids[0])
    for i in range(len(outline)):
        (x0, y0), (x1, y1) = outline[i], outline[(i + 1) % len(outline)]
        n = norm((y1 - y0, -(x1 - x0), 0))
        cx, cy = (x0 + x1) / 2 - root[0], (y0 + y1) / 2 - root[1]
        if n[0] * cx + n[1] * cy < 0:
            n = (-n[0], -n[1], 0)
        a = o.vert((x0, y0, half), n)
        b = o.vert((x1, y1, half), n)
        cc = o.vert((x1, y1, -half), n)
        d = o.vert((x0, y0, -half), n)
        o.tri(a, b, cc)
        o.tri(a, cc, d)
    return o


def crown(points=5, radius=0.25, wall=0.02, band=0.08, peak=0.14, nu=60):
    o = Obj()

    def top(u):
        # Pointed teeth: a triangle wave over the band.
        w = (u * points) % 1.0
        return band + peak * (1.0 - abs(w * 2.0 - 1.0))

    for r, out in ((radius, 1), (radius - wall, -1)):
        def f(u, v, r=r, out=out):
            a = u * 2 * math.pi
            n = (math.cos(a) * out, 0.0, math.sin(a) * out)
            return (math.cos(a) * r, v * top(u), math.sin(a) * r), n

        o.grid(nu, 1, f)
    # Rims closing the wall at the top and the bottom.
    for j in range(nu):
        u0, u1 = j / nu, (j + 1) / nu
        for h0, h1, ny in ((top(u0), top(u1), 1.0), (0.0, 0.0, -1.0)):
            pts = []
            for u, h in ((u0, h0), (u1, h1)):
                a = u * 2 * math.pi
                pts.append(((math.cos(a) * radius, h, math.sin(a) * radius),
                            (math.cos(a) * (radius - wall), h, math.sin(a) * (radius - wall))))
            n = (0, ny, 0)
            a1 = o.vert(pts[0][0], n)
            b1 = o.vert(pts[1][0], n)
            c1 = o.vert(pts[1][1], n)
            d1 = o.vert(pts[0][1], n)
            o.tri(a1, b1, c1)
            o.tri(a1, c1, d1)
    return o


if __name__ == "__main__":
    sphere(0.56).write("Shell.obj")
    torus(0.5, 0.05, 0.05).write("Belt.obj")
    torus(0.8, 0.14, 0.018, tilt=math.radians(18), nu=56, nv=8).write("Ring.obj")
    torus(0.27, 0.03, 0.03, nu=40, nv=8).write("Halo.obj")
    horn().write("Horn.obj")
    wing().write("Wing.obj")
    crown().write("Crown.obj")
