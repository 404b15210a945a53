// Module hooks for dt-sql-parser, whose published files are ECMAScript modules written for
// bundlers: imports without ".js" or of a folder ("./parser"), in files that node would read as
// CommonJS. Node is told to read them as modules and to find such imports as bundlers do.
export async function resolve(specifier, context, next) {
  try {
    return await next(specifier, context);
  } catch (error) {
    if (!specifier.startsWith('.'))
      throw error;
    for (const candidate of [specifier + '.js', specifier + '/index.js']) {
      try {
        return await next(candidate, context);
      } catch {
        // the next candidate
      }
    }
    throw error;
  }
}

export async function load(url, context, next) {
  if (url.includes('/node_modules/dt-sql-parser/dist/'))
    return next(url, { ...context, format: 'module' });
  return next(url, context);
}
