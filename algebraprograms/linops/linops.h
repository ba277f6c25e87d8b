// linops: products, sums and differences of vectors and matrices, and the
// product by a scalar, one request per run.
#pragma once

// Reads the request, answers it and writes the result; the run's status.
int executerlinops();
