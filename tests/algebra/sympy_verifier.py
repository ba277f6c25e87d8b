#!/usr/bin/python3
"""Checks results of the algebra library against SymPy.

Reads a file of cases, one per line, fields separated by tabs, texts as
bytes (latin-1): "add a b r", "moins a r", "mul a b r", "pow a n r",
"mono t n r" and "code e r". Each result r must equal, in value, the
operation done by SymPy on the operands. Prints one line per mismatch and a
last line "N passed, M failed"; exits 1 on any mismatch.
"""
import sys

from sympy import Integer, Rational, Symbol, expand

_symboles = {}


def symbole(c):
    if c == "I":
        return Integer(1)
    if c not in _symboles:
        o = ord(c)
        nom = c if c.isalpha() and o < 0x80 else "c_%02x" % o
        noncommutatif = "A" <= c <= "Z" or 0xCC <= o <= 0xDF
        _symboles[c] = Symbol(nom, commutative=not noncommutatif)
    return _symboles[c]


class Lecteur:
    def __init__(self, texte):
        self.t = texte
        self.i = 0

    def entier(self):
        d = self.i
        while self.i < len(self.t) and self.t[self.i].isdigit():
            self.i += 1
        return int(self.t[d:self.i]) if self.i > d else 1

    def facteur(self):
        c = self.t[self.i]
        if c.isdigit() or c == ".":
            d = self.i
            while self.i < len(self.t) and (self.t[self.i].isdigit() or self.t[self.i] == "."):
                self.i += 1
            return Rational(self.t[d:self.i])
        if c == "(":
            self.i += 1
            e = self.somme()
            self.i += 1
            return e ** self.entier()
        self.i += 1
        return symbole(c) ** self.entier()

    def terme(self):
        signe = 1
        while self.i < len(self.t) and self.t[self.i] in "+-":
            if self.t[self.i] == "-":
                signe = -signe
            self.i += 1
        e = Integer(signe)
        while self.i < len(self.t) and self.t[self.i] not in "+-)":
            c = self.t[self.i]
            if c == "*":
                self.i += 1
                continue
            divise = c == "/"
            if divise:
                self.i += 1
            s = 1
            while self.t[self.i] in "+-":
                if self.t[self.i] == "-":
                    s = -s
                self.i += 1
            f = s * self.facteur()
            e = e * (f ** -1 if divise else f)
        return e

    def somme(self):
        e = Integer(0)
        while self.i < len(self.t) and self.t[self.i] != ")":
            e = e + self.terme()
        return e


def valeur(texte):
    return expand(Lecteur(texte).somme())


def egal(obtenu, attendu):
    d = expand(obtenu - attendu)
    if d == 0:
        return True
    echelle = 1 + max([abs(float(c)) for c in expand(attendu).as_coefficients_dict().values()] + [0])
    return all(abs(float(c)) <= 2e-5 * echelle for c in d.as_coefficients_dict().values())


def attendu(champs):
    op = champs[0]
    if op == "add":
        return valeur(champs[1]) + valeur(champs[2])
    if op == "moins":
        return -valeur(champs[1])
    if op == "mul":
        return valeur(champs[1]) * valeur(champs[2])
    if op in ("pow", "mono"):
        return expand(valeur(champs[1]) ** int(champs[2]))
    if op == "code":
        return valeur(champs[1])
    raise ValueError(op)


def main():
    reussis = echecs = 0
    with open(sys.argv[1], encoding="latin-1", newline="\n") as f:
        for ligne in f:
            champs = ligne.rstrip("\n").split("\t")
            if egal(valeur(champs[-1]), attendu(champs)):
                reussis += 1
            else:
                echecs += 1
                print("mismatch: " + " | ".join(champs))
    print("%d passed, %d failed" % (reussis, echecs))
    return 1 if echecs else 0


if __name__ == "__main__":
    sys.exit(main())
