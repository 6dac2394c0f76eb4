// The front-end's lint: typescript-eslint, the rules of hooks, and feature
// folders that never reach into one another. The linter's packages live in
// tools/lint, apart from the page's own.
import { readdirSync } from 'node:fs';
import { createRequire } from 'node:module';

const require = createRequire(new URL('../tools/lint/package.json', import.meta.url));
const tseslint = require('typescript-eslint');
const reactHooks = require('eslint-plugin-react-hooks');

// Folders every feature may use; app/ is the root that puts the features together.
const SHARED = ['shared', 'native', 'model', 'theme', 'brand', 'test_support'];
const ROOT = 'app';
const features = readdirSync(new URL('src', import.meta.url), { withFileTypes: true })
  .filter((entry) => entry.isDirectory() && !SHARED.includes(entry.name) && entry.name !== ROOT)
  .map((entry) => entry.name);

export default tseslint.config(
  { ignores: ['dist/**', 'node_modules/**'] },
  {
    files: ['src/**/*.{ts,tsx}', 'vite.config.ts'],
    extends: [tseslint.configs.recommended],
    plugins: { 'react-hooks': reactHooks },
    rules: {
      'react-hooks/rules-of-hooks': 'error',
      'react-hooks/exhaustive-deps': 'error',
      // A leading underscore marks a parameter kept for its position.
      '@typescript-eslint/no-unused-vars': ['error', { argsIgnorePattern: '^_' }],
    },
  },
  ...features.map((feature) => ({
    files: [`src/${feature}/**/*.{ts,tsx}`],
    rules: {
      'no-restricted-imports': [
        'error',
        {
          patterns: [
            {
              regex: `^\\.\\./(?!(?:${[...SHARED, feature].join('|')})/)`,
              message: `a feature imports only from ${SHARED.join(', ')} and its own folder`,
            },
          ],
        },
      ],
    },
  })),
);
